#pragma once

#include "diary/CycleForecast.h"
#include "diary/Observations.h"
#include "results/ChartData.h"
#include "results/DoubleCheck.h"
#include "results/FertileForecast.h"
#include "results/ResultsPreparation.h"
#include "results/ShiftRule.h"

#include <QDate>
#include <QList>
#include <QMap>
#include <QString>

// Which of her days are fertile: one answer for every view, so that no view calls safe a day
// another calls fertile.
namespace luneta {

// Where the fertile days of a date come from.
enum class FertileSource {
    None,
    DoubleCheck,   // temperature and mucus; in the running cycle, open until both close it
    Calendar,      // the calendar estimate of a finished cycle: 7 days around ovulation
    OwnCycles,     // ahead: her own finished cycles with a confirmed rise
    CalendarAhead, // ahead: the calendar estimate, too few confirmed cycles for her own
};

struct CycleFertileDays {
    DateSpan days; // invalid when the cycle gives none
    FertileSource source = FertileSource::None;
    // The running cycle's phase that the double check has not closed: it runs on past `days`.
    bool open = false;
};

struct FertileDays {
    QList<CycleFertileDays> cycles; // one for each of her cycles, in order
    // Every fertile date: her cycles first, then any day of «влажно» or better, then the days the
    // forecast gives ahead.
    QMap<QDate, FertileSource> byDate;

    FertileSource sourceOf(QDate date) const { return byDate.value(date, FertileSource::None); }
    bool isFertile(QDate date) const { return byDate.contains(date); }
};

// In a cycle where she recorded mucus, the double check wins: from its beginning to the evening
// it closed, and, in a finished cycle it never closed, to the cycle's last day. In the running
// cycle it begins no later than the forecast and, while open, runs at least to the forecast's last
// day and to `today`. Without mucus, a finished cycle has the calendar estimate and the running one
// the forecast.
FertileDays fertileDays(const QList<ShiftCycle>& cycles, const QList<DoubleCheck>& checks,
                        const QMap<QDate, Mucus>& mucus, const NextPeriod& next,
                        const FertileForecast& forecast, QDate today);

// Everything the views say about her cycles, worked out once from the diary.
struct HerCycles {
    QList<ShiftCycle> shifts;
    QList<DoubleCheck> checks;
    NextPeriod next;
    FertileForecast forecast;
    FertileDays fertile;
};

// A date or cycle day of a row that cannot be read throws ConversionError; a cycle length below 1
// gives nothing. Start dates after `today` begin no cycle.
HerCycles herCycles(const QList<DiaryEntry>& diary, const ObservationsByDate& observations,
                    int cycleLength, const QList<QDate>& startDates, QDate today);

// The analysis's chart calls a day safe by its calendar alone: each point of the rows from
// `firstRow` on (placed at 1, 2, and so on) on a day the double check calls fertile takes the
// fertile colour. Returns whether any point changed; a diary without her mucus has none.
bool showDoubleCheckFertile(ChartData& chart, const QList<DiaryEntry>& diary, int firstRow,
                            const FertileDays& fertile);

// The sentence for today's line about the running cycle's fertile days and which method gave
// them; empty without a start date or without days.
QString fertileDaysText(const HerCycles& cycles, QDate today);

} // namespace luneta
