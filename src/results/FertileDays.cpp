/*
 * Merges each cycle's double-check result, the calendar estimate of finished cycles and the
 * forecast ahead into per-cycle spans and one date map. mark never overwrites a date, so the order
 * of marking in fertileDays sets precedence: cycles first, then wet-mucus days, then the forecast.
 * herCycles builds everything in a fixed order, since each step reads the earlier ones: shifts,
 * double check, next period, forecast, fertile days. The chart colouring and today's sentence then
 * read the result.
 */
#include "results/FertileDays.h"

#include "platform/Conversions.h"

#include <algorithm>

namespace luneta {

namespace {

void mark(FertileDays& f, DateSpan span, FertileSource source) {
    // The validity test sits in the loop condition, so an invalid span marks nothing, as does one
    // whose first day lies after its last.
    for (QDate d = span.first; span.isValid() && d <= span.last; d = d.addDays(1))
        if (!f.byDate.contains(d)) // her cycles first, the forecast after
            f.byDate.insert(d, source);
}

FertileSource aheadSource(const FertileForecast& forecast) {
    return forecast.method == FertileMethod::OwnCycles ? FertileSource::OwnCycles
                                                       : FertileSource::CalendarAhead;
}

// The cycle today lies in, whose day 1 the start dates give: the forecast counts from it.
bool isRunning(const ShiftCycle& cycle, const NextPeriod& next) {
    // A positive cycle day for today means a start date exists; matching day 1 ties the diary's
    // cycle to that start date.
    return !cycle.finished && next.todayCycleDay > 0 && cycle.dayOne == next.cycleStart;
}

QString shortDate(QDate date) {
    return date.toString(QStringLiteral("dd.MM"));
}

} // namespace

FertileDays fertileDays(const QList<ShiftCycle>& cycles, const QList<DoubleCheck>& checks,
                        const QMap<QDate, Mucus>& mucus, const NextPeriod& next,
                        const FertileForecast& forecast, QDate today) {
    FertileDays f;
    // True when the forecast gives the running cycle's days.
    const bool forecastDays = forecast.method != FertileMethod::None && forecast.running.isValid();
    for (qsizetype i = 0; i < cycles.size(); ++i) {
        const ShiftCycle& cycle = cycles[i];
        // checks holds one result per cycle at the same index.
        const DoubleCheck& check = checks[i];
        const bool running = isRunning(cycle, next);
        CycleFertileDays days;
        // Any recorded mucus puts the cycle under the double check, even when it never reached
        // «влажно».
        if (check.mucus != MucusPeak::NotRecorded) {
            days.source = FertileSource::DoubleCheck;
            QDate first = check.fertileBegin;
            QDate last = check.fertileEnd;
            if (running && forecastDays)
                first = std::min(first, forecast.running.first);
            // No end yet: a finished cycle closes at its last date; the running one stays open to
            // today or later. Example: beginning on the 10th with today the 5th gives last = the
            // 10th, a one-day span.
            if (!last.isValid()) {
                if (cycle.finished) {
                    last = cycle.lastDate;
                } else {
                    days.open = true;
                    last = std::max(today, first);
                    if (running && forecastDays)
                        last = std::max(last, forecast.running.last);
                }
            }
            days.days = {first, last};
        } else if (running && forecastDays && !forecast.closed.isValid()) {
            days.source = aheadSource(forecast);
            days.days = forecast.running;
        } else if (cycle.finished && cycle.calendarOvulation.isValid()) {
            days.source = FertileSource::Calendar;
            // Seven days either side of ovulation, cut to the cycle: ovulation on the 15th gives
            // the 8th to the 22nd, shortened if the cycle ends sooner.
            days.days = {std::max(cycle.firstDate,
                                  cycle.calendarOvulation.addDays(-forecast::kCalendarWindow)),
                         std::min(cycle.lastDate,
                                  cycle.calendarOvulation.addDays(forecast::kCalendarWindow))};
        }
        // A reversed span, as when the beginning falls past a short cycle's last day, becomes
        // empty; the cycle still gets its entry so cycles stays aligned by index.
        if (days.days.isValid() && days.days.first > days.days.last)
            days.days = {};
        mark(f, days.days, days.source);
        f.cycles << days;
    }
    // A day of «влажно» or better is fertile whatever the rules say of the days around it.
    for (auto it = mucus.cbegin(); it != mucus.cend(); ++it)
        if (it.value() >= Mucus::Wet)
            mark(f, {it.key(), it.key()}, FertileSource::DoubleCheck);
    // Forecast days are marked last, so they only fill dates no cycle or wet day has claimed.
    if (forecast.method != FertileMethod::None) {
        // A running cycle the diary has no row in yet still gets the forecast's days.
        if (!forecast.closed.isValid())
            mark(f, forecast.running, aheadSource(forecast));
        // The wider range is preferred when the next period is given as one.
        mark(f, forecast.nextRange.isValid() ? forecast.nextRange : forecast.next,
             aheadSource(forecast));
    }
    return f;
}

HerCycles herCycles(const QList<DiaryEntry>& diary, const ObservationsByDate& observations,
                    int cycleLength, const QList<QDate>& startDates, QDate today) {
    HerCycles her;
    // A cycle length below 1 returns every member empty.
    if (cycleLength < 1)
        return her;
    const QMap<QDate, Mucus> mucus = mucusOf(observations);
    // A start date ahead of today begins no cycle yet.
    QList<QDate> started = startDates;
    // Future start dates are dropped only for the shift search; nextPeriod still receives them
    // all.
    started.removeIf([today](const QDate& d) { return d > today; });
    her.shifts = findShifts(diary, cycleLength, started);
    her.checks = doubleCheck(diary, her.shifts, mucus);
    her.next = nextPeriod(today, cycleLength, startDates);
    her.forecast = fertileForecast(her.next, her.shifts, her.checks);
    her.fertile = fertileDays(her.shifts, her.checks, mucus, her.next, her.forecast, today);
    return her;
}

bool showDoubleCheckFertile(ChartData& chart, const QList<DiaryEntry>& diary, int firstRow,
                            const FertileDays& fertile) {
    bool changed = false;
    for (ChartPoint& pt : chart.curve) {
        // The point placed at 1 is the row firstRow, at 2 the row after it.
        const int row = firstRow + int(pt.x) - 1;
        // Points already in the fertile colour are skipped, so changed reports only points
        // coloured here.
        if (pt.null || pt.colour == kRed || row < 0 || row >= diary.size())
            continue;
        // Only days the double check calls fertile change colour; calendar and forecast days leave
        // the point as it was.
        if (fertile.sourceOf(dateOrInvalid(diary[row].date)) == FertileSource::DoubleCheck) {
            pt.colour = kRed;
            changed = true;
        }
    }
    return changed;
}

QString fertileDaysText(const HerCycles& her, QDate today) {
    const NextPeriod& next = her.next;
    if (next.todayCycleDay == 0)
        return QString();
    // A closed window outweighs every other answer.
    if (her.forecast.closed.isValid())
        return QStringLiteral("Фертильное окно этого цикла закрылось вечером %1.")
            .arg(shortDate(her.forecast.closed));
    // The last entry of fertile.cycles belongs to the last shift cycle, and is used only when that
    // cycle is the running one.
    const CycleFertileDays* running = !her.shifts.isEmpty() && isRunning(her.shifts.back(), next)
                                          ? &her.fertile.cycles.back()
                                          : nullptr;
    if (running && running->source == FertileSource::DoubleCheck) {
        const DateSpan days = running->days;
        // Still open, today has reached the beginning, and today is past the forecast's last day
        // or there is no forecast: the window has no end to show yet.
        if (running->open && today >= days.first &&
            (!her.forecast.running.isValid() || today > her.forecast.running.last))
            return QStringLiteral(
                "Фертильное окно ещё не закрылось: нет подтверждения температурой и слизью.");
        return QStringLiteral("Фертильные дни по двойной проверке: %1\u2013%2.")
            .arg(shortDate(days.first), shortDate(days.last));
    }
    // With no double-check days for the running cycle, the forecast's days are given with the
    // method that produced them.
    if (her.forecast.method == FertileMethod::None)
        return QString();
    const QString method = her.forecast.method == FertileMethod::OwnCycles
                               ? QStringLiteral("по вашим циклам")
                               : QStringLiteral("по календарному методу");
    return QStringLiteral("Фертильные дни %1: %2\u2013%3.")
        .arg(method, shortDate(her.forecast.running.first), shortDate(her.forecast.running.last));
}

} // namespace luneta
