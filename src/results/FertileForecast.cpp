/*
 * Works out the fertile cycle days, from earlier confirmed cycles once there are enough or from a
 * calendar estimate, then lays them on the running cycle, the expected next cycle and its range.
 * It also records the evening the running cycle's double check closed the phase.
 */
#include "results/FertileForecast.h"

#include <algorithm>

namespace luneta {

namespace {

QDate dayOf(QDate cycleStart, int cycleDay) {
    // Cycle day 1 is the start date itself.
    return cycleStart.addDays(cycleDay - 1);
}

} // namespace

FertileForecast fertileForecast(const NextPeriod& next, const QList<ShiftCycle>& cycles,
                                const QList<DoubleCheck>& checks) {
    FertileForecast f;
    if (next.todayCycleDay == 0)
        return f;

    int earliestHigh = 0;
    int latestHigh = 0;
    for (const ShiftCycle& c : cycles) {
        // The diary's last cycle is unfinished until she measures in the next, though its start
        // date may already have ended it.
        const bool finished = c.finished || c.lastDate < next.cycleStart;
        if (!c.ownCycle || !finished || c.state != ShiftState::Confirmed)
            continue;
        const int high = c.firstHighCycleDay;
        // The first counted cycle seeds both bounds.
        earliestHigh = f.confirmedCycles == 0 ? high : std::min(earliestHigh, high);
        latestHigh = f.confirmedCycles == 0 ? high : std::max(latestHigh, high);
        ++f.confirmedCycles;
    }

    if (f.confirmedCycles >= forecast::kOwnCycles) {
        f.method = FertileMethod::OwnCycles;
        // Example: first high days between 14 and 17 give days 14 - 1 - 5 = 8 to 17 - 1 + 1 = 17.
        f.firstDay = earliestHigh - 1 - forecast::kSpermDays;
        f.lastDay = latestHigh - 1 + forecast::kEggDays;
    } else {
        // Example: 28 days from start to expected period gives ovulation on day 14 and days 7 to
        // 21; an ovulation before day 1 leaves the method at None.
        const int ovulation = int(next.cycleStart.daysTo(next.expected)) - forecast::kSecondPhase;
        if (ovulation < 1)
            return f;
        f.method = FertileMethod::Calendar;
        f.firstDay = ovulation - forecast::kCalendarWindow;
        f.lastDay = ovulation + forecast::kCalendarWindow;
    }
    // Only the first day is clamped to day 1.
    f.firstDay = std::max(1, f.firstDay);

    f.running = {dayOf(next.cycleStart, f.firstDay), dayOf(next.cycleStart, f.lastDay)};
    f.next = {dayOf(next.expected, f.firstDay), dayOf(next.expected, f.lastDay)};
    if (next.earliest.isValid())
        f.nextRange = {dayOf(next.earliest, f.firstDay), dayOf(next.latest, f.lastDay)};

    if (!checks.isEmpty()) {
        const DoubleCheck& last = checks.back();
        // Only a check of the running cycle itself can close it.
        if (!last.finished && last.firstDay == next.cycleStart && last.fertileEnd.isValid())
            f.closed = last.fertileEnd;
    }
    return f;
}

} // namespace luneta
