#pragma once

#include "results/ChartData.h"
#include "results/ResultsPreparation.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// The temperature-shift ("three over six") rule with its coverline, cycle by cycle, beside the
// calendar estimate of the analysis. Temperatures are compared in whole tenths of a degree (36,6
// is 366), so no comparison depends on binary fractions.
namespace luneta {

enum class ShiftState {
    Confirmed,
    NoShift, // in a running cycle: none so far
    Pending, // the running cycle's measurements end before its candidate is decided
};

enum class ConfirmingRule { Regular, Exception1, Exception2 };

struct ShiftCycle {
    int number = 0;   // as the results number cycles, from 1
    int firstRow = 0; // diary rows, counted from 0; a cycle without a row has lastRow < firstRow
    int lastRow = 0;
    QDate firstDate; // of its first row; its day 1 when it has none
    QDate dayOne;    // its cycle day 1
    // Of a finished cycle, the day before the next cycle's day 1; of the running one, its last row.
    QDate lastDate;
    int calendarDays = 0;  // first to last date, both included
    bool finished = false; // a later cycle has begun
    // Began after the cycle length with no start date: the cycle-day rule's guess.
    bool presumed = false;
    // Split off by the cycle-day column, with no start date to go by; its cycle days are the
    // column's.
    bool byColumn = false;
    // One of her cycles for what is learnt from her history: it begins on a start date and ends
    // at the next. In a diary without start dates, every cycle.
    bool ownCycle = true;
    int measurements = 0; // the rows the rule reads: neither marked nor unreadable
    QList<int> disturbedRows;

    ShiftState state = ShiftState::NoShift;
    // Of a confirmed rise, and of the candidate a pending result waits on.
    int coverline = 0;     // C, in tenths of a degree
    int firstLowRow = -1;  // the first of the six measurements C is the highest of
    int firstHighRow = -1; // F
    QDate firstHighDate;
    int firstHighCycleDay = 0;
    // Of a confirmed rise only.
    ConfirmingRule rule = ConfirmingRule::Regular;
    int confirmationRow = -1;
    QDate ovulation; // the calendar day before F, measured or not
    // Calendar days from F to the cycle's last date, both included; for a running cycle, the
    // days up to its last measurement the rule reads.
    int highPhaseDays = 0;
    bool endsHigh = false; // the cycle's last measurement is still above the coverline

    // The whole-period analysis's ovulation day for the same cycle; null, and no row, for a cycle
    // that view does not analyse.
    QDate calendarOvulation;
    int calendarRow = -1;

    bool measured() const { return lastRow >= firstRow; }
    int ovulationCycleDay() const { return firstHighCycleDay - 1; }
    // Temperature ovulation minus calendar ovulation, in days, when there are both.
    std::optional<int> daysApart() const;
};

// Splits the diary into cycles and applies the rule to each cycle's measurements in date order.
// Each start date begins a cycle that ends the day before the next, whether or not she measured
// in it; after the last start date a new cycle is presumed every `cycleLength` days, as the
// cycle-day rule counts. Rows before the first start date, and a diary without start dates, are
// split as the results preparation splits them, by the cycle-day column; such a cycle ends the
// day before the next one's day 1 (its first row's date less its cycle day less one). In the rule,
// rows marked "нарушено" are left out, and missing days do not count, since the rule counts
// measurements, not calendar days. A temperature is read in decimal to whole tenths (a second
// decimal rounds half up); one that cannot be read is left out like a missing day. A cycle day or a
// date the rule needs that cannot be read throws ConversionError, as it does in the preparation; so
// does a row's date when there are start dates. `cycleLength` decides, as in the whole-period view,
// which cycles have a calendar estimate. Start dates that end before the first row begin no cycle;
// with no row at all, only the last one does.
QList<ShiftCycle> findShifts(const QList<DiaryEntry>& diary, int cycleLength,
                             const QList<QDate>& startDates = {});

// Facts about the curve worth a word, never a diagnosis. Each names the cycle it is about.
enum class HintKind { NoShift, ShortHighPhase, LongHighPhase, EarlyOvulation, LateOvulation };
struct ShiftHint {
    HintKind kind;
    int cycle;
    QString text;
    bool operator==(const ShiftHint&) const = default;
};

namespace hint {
// A finished cycle with at least this many measurements and no rise.
constexpr int kNoShiftMeasurements = 9;
// A finished cycle's high phase of this many days or fewer.
constexpr int kShortHighPhase = 10;
// High temperatures for more than this many days, and no new cycle.
constexpr int kLongHighPhase = 18;
// Ovulation before this cycle day, or after the late one, in at least kRepeated of the last
// kRecentCycles cycles with a confirmed rise.
constexpr int kEarlyOvulationDay = 12;
constexpr int kLateOvulationDay = 18;
constexpr int kRecentCycles = 3;
constexpr int kRepeated = 2;
} // namespace hint

// In the order of the cycles; the texts start in lower case, after the cycle the window names.
QList<ShiftHint> shiftHints(const QList<ShiftCycle>& cycles);

// Adds the rule's series to a chart whose curve is already drawn: the coverline of each confirmed
// rise from its first low to the cycle's end, a vertical line at F as high as the curve reaches,
// and the curve's points of marked days. The whole period places diary row r at r + 1; one cycle
// places its own rows from 1.
void addShiftSeries(ChartData& chart, const QList<ShiftCycle>& cycles);
void addShiftSeries(ChartData& chart, const ShiftCycle& cycle);
// A chart of the diary rows `firstRow` to `lastRow`, placed from 1: the series of `cycles` cut to
// those rows, for a chart whose rows are split otherwise than the rule's cycles.
void addShiftSeries(ChartData& chart, const QList<ShiftCycle>& cycles, int firstRow, int lastRow);

// "1 день", "3 дня", "5 дней".
QString daysText(int n);
// "1 измерение", "3 измерения", "9 измерений".
QString measurementsText(int n);
// Tenths of a degree with the decimal comma: "36,5", "37,0".
QString degreesText(int tenths);
// "основное правило", "исключение 1", "исключение 2".
QString ruleName(ConfirmingRule rule);

// The texts of the per-cycle table: its header, and one row per cycle in the same columns. The
// dates of diary rows are shown as the diary writes them, as in the results grid.
QStringList shiftTableHeader();
// One sentence about a cycle: what each estimate of its ovulation counts from, and what their
// difference means.
QString shiftExplanation(const ShiftCycle& cycle);
QStringList shiftTableRow(const ShiftCycle& cycle, const QList<DiaryEntry>& diary);

} // namespace luneta
