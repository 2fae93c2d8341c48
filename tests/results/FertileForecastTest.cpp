/*
 * Tests fertileForecast, which turns the next-period estimate and the shift cycles into fertile
 * days for the running and the next cycle, and fertileDaysText, which words that forecast. The
 * fixtures fix today at day 12 of a cycle begun 01.12.2024 and build finished 28-day cycles back
 * to back before it, each with a chosen first high day. The expected values trace two methods:
 * with at least six confirmed finished cycles, the days run from the earliest first high day minus
 * 6 to the latest; with fewer, a calendar window is used. A DoubleCheck of the running cycle can
 * close the window.
 */
#include "results/FertileForecast.h"
#include "platform/Conversions.h"
#include "results/FertileDays.h"

#include <gtest/gtest.h>

using namespace luneta;

namespace luneta {
// Lets GoogleTest print a DateSpan as its two dates when a comparison fails; it sits in namespace
// luneta so argument-dependent lookup finds it.
void PrintTo(const DateSpan& span, std::ostream* os) {
    *os << qPrintable(dateText(span.first)) << " - " << qPrintable(dateText(span.last));
}
} // namespace luneta

namespace {

QDate d(int day, int month, int year = 2024) {
    return QDate(year, month, day);
}

// Today is day 12 of a cycle begun on 01.12, and the next period is expected on 29.12.
NextPeriod runningCycle(QDate expected = d(29, 12), QDate earliest = {}, QDate latest = {}) {
    // In aggregate order: today's cycle day, the expected date, the optional earliest and latest
    // dates, then the start 01.12.
    return NextPeriod{12, expected, earliest, latest, d(1, 12)};
}

// Finished cycles of 28 days before 01.12, one for each first high day; 0 is a cycle without a
// confirmed rise.
QList<ShiftCycle> finishedCycles(const QList<int>& firstHighDays) {
    QList<ShiftCycle> cycles;
    // Steps back 28 days per cycle, so the last cycle ends on 30.11, the day before the running
    // cycle.
    QDate start = d(1, 12).addDays(-28 * firstHighDays.size());
    for (const int high : firstHighDays) {
        ShiftCycle c;
        c.number = int(cycles.size()) + 1;
        c.firstDate = start;
        // lastDate is cycle day 28.
        c.lastDate = start.addDays(27);
        c.finished = true;
        // A 0 leaves the default state and no first high day, the case the forecast must not
        // count.
        if (high > 0) {
            c.state = ShiftState::Confirmed;
            c.firstHighCycleDay = high;
            // Cycle day `high` falls high - 1 days after the start.
            c.firstHighDate = start.addDays(high - 1);
        }
        cycles << c;
        start = start.addDays(28);
    }
    return cycles;
}

// The running cycle as the diary has it, with a confirmed rise on day 10.
ShiftCycle runningWithRise() {
    // Left unfinished and without a firstHighDate, unlike the finished cycles.
    ShiftCycle c;
    c.firstDate = d(1, 12);
    c.lastDate = d(12, 12);
    c.state = ShiftState::Confirmed;
    c.firstHighCycleDay = 10;
    return c;
}

// The earliest value, 14, and the latest, 18, give days 8 to 18 in the own-cycles forecast.
const QList<int> kWorked{14, 15, 17, 16, 15, 18};

} // namespace

TEST(FertileForecast, FromHerCyclesOrTheCalendar) {
    // A diary whose last cycle has no row since 01.12: it ended there, though the diary has no
    // later cycle to say so.
    QList<ShiftCycle> lastWithoutNext = finishedCycles(kWorked);
    // Marked unfinished, yet the case expects it to count, since the running cycle begins after
    // it.
    lastWithoutNext.back().finished = false;
    QList<ShiftCycle> withRunning = finishedCycles({14, 15, 17, 16, 15});
    withRunning << runningWithRise();

    // nextRange runs from day firstDay after the earliest date to day lastDay after the latest.
    // For example, day 8 from 26.12 is 02.01 and day 18 from 02.01 is 19.01.
    const struct {
        const char* name;
        NextPeriod next;
        QList<ShiftCycle> cycles;
        FertileMethod method;
        int confirmed;
        int firstDay, lastDay;
        DateSpan running, nextDays, nextRange;
    } cases[] = {
        {"six cycles with a rise: from the earliest first high day - 6 to the latest",
         runningCycle(),
         finishedCycles(kWorked),
         FertileMethod::OwnCycles,
         6,
         8,
         18,
         {d(8, 12), d(18, 12)},
         {d(5, 1, 2025), d(15, 1, 2025)},
         {}},
        {"five: the calendar estimate, 14 days before the expected end and 7 either side",
         runningCycle(),
         finishedCycles({14, 15, 17, 16, 15}),
         FertileMethod::Calendar,
         5,
         7,
         21,
         {d(7, 12), d(21, 12)},
         {d(4, 1, 2025), d(18, 1, 2025)},
         {}},
        {"a cycle without a rise does not count",
         runningCycle(),
         finishedCycles({14, 15, 0, 17, 16, 15}),
         FertileMethod::Calendar,
         5,
         7,
         21,
         {d(7, 12), d(21, 12)},
         {d(4, 1, 2025), d(18, 1, 2025)},
         {}},
        {"the running cycle's own rise never counts",
         runningCycle(),
         withRunning,
         FertileMethod::Calendar,
         5,
         7,
         21,
         {d(7, 12), d(21, 12)},
         {d(4, 1, 2025), d(18, 1, 2025)},
         {}},
        {"a diary cycle the start date ended counts",
         runningCycle(),
         lastWithoutNext,
         FertileMethod::OwnCycles,
         6,
         8,
         18,
         {d(8, 12), d(18, 12)},
         {d(5, 1, 2025), d(15, 1, 2025)},
         {}},
        {"every finished cycle counts, not the last six",
         runningCycle(),
         finishedCycles({12, 14, 15, 17, 16, 15, 18}),
         FertileMethod::OwnCycles,
         7,
         6,
         18,
         {d(6, 12), d(18, 12)},
         {d(3, 1, 2025), d(15, 1, 2025)},
         {}},
        {"a start below day 1 is day 1",
         runningCycle(),
         finishedCycles({5, 14, 15, 17, 16, 18}),
         FertileMethod::OwnCycles,
         6,
         1,
         18,
         {d(1, 12), d(18, 12)},
         {d(29, 12), d(15, 1, 2025)},
         {}},
        {"the next period a range: the days from its earliest to its latest date",
         runningCycle(d(29, 12), d(26, 12), d(2, 1, 2025)),
         finishedCycles(kWorked),
         FertileMethod::OwnCycles,
         6,
         8,
         18,
         {d(8, 12), d(18, 12)},
         {d(5, 1, 2025), d(15, 1, 2025)},
         {d(2, 1, 2025), d(19, 1, 2025)}},
        {"short expected cycles: the calendar window clipped at day 1",
         runningCycle(d(20, 12)),
         {},
         FertileMethod::Calendar,
         0,
         1,
         12,
         {d(1, 12), d(12, 12)},
         {d(20, 12), d(31, 12)},
         {}},
        {"an expected cycle of 14 days has no calendar estimate",
         runningCycle(d(15, 12)),
         {},
         FertileMethod::None,
         0,
         0,
         0,
         {},
         {},
         {}},
        {"no start date to count from",
         NextPeriod{},
         finishedCycles(kWorked),
         FertileMethod::None,
         0,
         0,
         0,
         {},
         {},
         {}},
    };
    // Calendar trace: 29.12 makes a 28-day cycle, 28 - 14 = 14, and 7 either side gives days 7 to
    // 21. For 20.12, 19 - 14 = 5 gives -2 clipped to 1, and 12. For 15.12, 14 - 14 = 0 gives no
    // estimate. Next-cycle dates take the expected date as day 1.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // No DoubleCheck is passed, so closed is expected to stay invalid in every case.
        const FertileForecast f = fertileForecast(c.next, c.cycles, {});
        EXPECT_EQ(f.method, c.method);
        EXPECT_EQ(f.confirmedCycles, c.confirmed);
        EXPECT_EQ(f.firstDay, c.firstDay);
        EXPECT_EQ(f.lastDay, c.lastDay);
        EXPECT_EQ(f.running, c.running);
        EXPECT_EQ(f.next, c.nextDays);
        EXPECT_EQ(f.nextRange, c.nextRange);
        EXPECT_FALSE(f.closed.isValid());
    }
}

TEST(FertileForecast, ClosedByTheDoubleCheckOfTheRunningCycleOnly) {
    DoubleCheck past;
    past.finished = true;
    // A finished cycle with an end, which is not expected to close the running cycle.
    past.fertileEnd = d(17, 11);
    // Left at its defaults, with no end yet.
    const DoubleCheck open;
    DoubleCheck running;
    // Its first day is the running cycle's start, 01.12, as runningCycle gives it.
    running.firstDay = d(1, 12);
    running.fertileEnd = d(18, 12);
    DoubleCheck stale; // the diary's last cycle began before the running one
    stale.firstDay = d(3, 11);
    stale.fertileEnd = d(20, 11);

    const struct {
        const char* name;
        QList<DoubleCheck> checks;
        QDate closed;
    } cases[] = {
        {"closed in the running cycle", {past, running}, d(18, 12)},
        {"still open", {past, open}, {}},
        {"a finished cycle's end", {past}, {}},
        {"the diary's last cycle ended before the running one began", {past, stale}, {}},
    };
    // Of the cases, only the check with the running cycle's first day and an end is expected to
    // give closed.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(fertileForecast(runningCycle(), finishedCycles(kWorked), c.checks).closed,
                  c.closed);
    }
}

TEST(FertileForecast, SentenceForTodaysLine) {
    const NextPeriod next = runningCycle();
    // Builds a HerCycles with just the estimate and the forecast, and words it for 12.12.
    const auto sentence = [&](const NextPeriod& n, const FertileForecast& f) {
        HerCycles her;
        her.next = n;
        her.forecast = f;
        return fertileDaysText(her, d(12, 12));
    };
    // Kept in a variable so that closed can be set on it below.
    FertileForecast own = fertileForecast(next, finishedCycles(kWorked), {});
    // Today's line names the cycle day already: the sentence does not repeat it.
    EXPECT_EQ(sentence(next, own), QStringLiteral("Фертильные дни по вашим циклам: 08.12–18.12."));
    // A single confirmed cycle is fewer than six, so the calendar window is worded.
    EXPECT_EQ(sentence(next, fertileForecast(next, finishedCycles({14}), {})),
              QStringLiteral("Фертильные дни по календарному методу: 07.12–21.12."));
    // With a closed date, the closing sentence replaces the days.
    own.closed = d(18, 12);
    EXPECT_EQ(sentence(next, own),
              QStringLiteral("Фертильное окно этого цикла закрылось вечером 18.12."));
    // An expected cycle of 14 days gives method None and an empty sentence.
    EXPECT_EQ(sentence(next, fertileForecast(runningCycle(d(15, 12)), {}, {})), QString())
        << "no days to give";
    EXPECT_EQ(sentence(NextPeriod{}, FertileForecast{}), QString());
}
