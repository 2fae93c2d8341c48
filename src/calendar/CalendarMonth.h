#pragma once

#include "diary/CycleForecast.h"
#include "diary/WorkingDiary.h"
#include "results/FertileDays.h"

#include <QDate>
#include <QList>
#include <QString>

// What the month calendar shows: the days of a month in weeks from Monday, each with what she
// recorded on it and the bands of her cycles, past and ahead. Plain data; the window only paints.
namespace luneta {

// Russian names, whatever the system's language: "Декабрь", and "Пн" … "Вс" from Monday.
QString monthName(int month);
QString weekdayName(int dayOfWeek);

struct CalendarDay {
    QDate date;
    bool inMonth = false;
    bool today = false;
    bool future = false;

    QString temperature; // as the diary writes it; empty when not measured
    bool disturbed = false;
    QString note;
    DayObservations observations;
    bool cycleStart = false; // cycle day 1 of a day not in the future

    FertileSource fertile = FertileSource::None;
    bool ovulation = false; // the ovulation estimate: by temperature, else by calendar
    bool ovulationByTemperature = false;
    bool expectedPeriod = false;      // the expected start of the next period
    bool expectedPeriodRange = false; // within its range

    bool operator==(const CalendarDay&) const = default;
};

struct CalendarMonth {
    int year = 0;
    int month = 0;
    QList<CalendarDay> days; // whole weeks from the Monday on or before the 1st
    int weeks() const { return int(days.size()) / 7; }
};

struct CalendarInput {
    WorkingDiary diary;
    int cycleLength = 28; // 0 when the settings give none: the days show without any band
    QDate today;
};

// Her cycles as every view shows them; none when the diary's texts cannot be read, yet the next
// period by the start dates all the same.
HerCycles herCycles(const CalendarInput& in);

// The month `month` of `year`, with the bands of her cycles and, ahead, of the forecast that
// today's line gives. A diary whose texts the results cannot read still shows its days, without
// the bands of its cycles.
CalendarMonth calendarMonth(int year, int month, const CalendarInput& in);

// A day's mark of a note, a pencil, by its code point.
constexpr char16_t kNoteSymbol = 0x270E;

// A line of the legend, and what it explains, for its swatch.
enum class LegendMark {
    DoubleCheck,
    Calendar,
    OwnCycles,
    CalendarAhead,
    OvulationByTemperature,
    OvulationByCalendar,
    ExpectedPeriod,
    Bleeding,
    Signs, // the marks written in a cell
    Frames,
};
struct LegendLine {
    LegendMark mark;
    QString text;
    bool operator==(const LegendLine&) const = default;
};

// The legend for what `month` shows, in a fixed order; the frames and marks always.
QList<LegendLine> calendarLegend(const CalendarMonth& month);

} // namespace luneta
