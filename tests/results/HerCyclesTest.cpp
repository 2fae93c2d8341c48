#include "platform/Conversions.h"
#include "results/DoubleCheckTable.h"
#include "results/FertileDays.h"

#include "Diaries.h"

#include <gtest/gtest.h>

using namespace luneta;
using namespace luneta::test;

namespace {

QDate d(int day, int month, int year) {
    return QDate(year, month, day);
}

// Lows, then a rise whose first high day is cycle day `firstHigh`, high to day `length`.
QString riseFrom(int firstHigh, int length) {
    return times(QStringLiteral("36,4"), firstHigh - 1) + QStringLiteral(" 36,6 36,6 36,7 ") +
           times(QStringLiteral("36,7"), length - firstHigh - 2);
}

void observe(ObservationsByDate& days, QDate first, const QList<Mucus>& mucus) {
    for (const Mucus m : mucus) {
        days[first].mucus = m;
        first = first.addDays(1);
    }
}

// Cycle 1 (01.03.2025) with f, S, S+ on days 10–12 and a rise from day 15, no mucus after day 12;
// cycle 2 (29.03.2025) with five bleeding days and «сухо» on days 6–8, and no temperature yet.
struct ObservedBeforeMeasuring {
    WrittenDiary diary{d(1, 3, 2025)};
    ObservationsByDate days;
    QList<QDate> starts{d(1, 3, 2025), d(29, 3, 2025)};
    QDate today = d(5, 4, 2025);

    ObservedBeforeMeasuring() {
        diary.cycle(riseFrom(15, 28));
        observe(days, d(10, 3, 2025), {Mucus::Wet, Mucus::Creamy, Mucus::Stretchy});
        for (int i = 0; i < 5; ++i)
            days[d(29, 3, 2025).addDays(i)].bleeding = Bleeding::Medium;
        observe(days, d(3, 4, 2025), {Mucus::Dry, Mucus::Dry, Mucus::Dry});
    }
    HerCycles her() const { return herCycles(diary.rows, days, 28, starts, today); }
};

} // namespace

TEST(HerCycles, ANewCyclesObservationsStayOutOfThePreviousOne) {
    const ObservedBeforeMeasuring f;
    const HerCycles her = f.her();
    ASSERT_EQ(her.shifts.size(), 2);
    EXPECT_TRUE(her.shifts[0].finished);
    EXPECT_EQ(her.shifts[0].lastDate, d(28, 3, 2025));
    EXPECT_EQ(her.shifts[0].calendarDays, 28);

    // Cycle 1's peak has no lower days in cycle 1: unconfirmed, and no end.
    EXPECT_EQ(her.checks[0].mucus, MucusPeak::Unconfirmed);
    EXPECT_FALSE(her.checks[0].fertileEnd.isValid());
    EXPECT_TRUE(doubleCheckRow(her.checks[0], her.fertile.cycles[0], f.days)[3].contains(
        QStringLiteral("пик слизи не подтверждён")));

    // The running cycle, observed without measuring, has a row of its own and is open.
    const ShiftCycle& running = her.shifts[1];
    EXPECT_FALSE(running.finished);
    EXPECT_FALSE(running.measured());
    EXPECT_EQ(running.dayOne, d(29, 3, 2025));
    EXPECT_EQ(her.checks[1].mucus, MucusPeak::BelowWet);
    EXPECT_FALSE(her.forecast.closed.isValid());
    EXPECT_TRUE(shiftTableRow(running, f.diary.rows)[3].contains(
        QStringLiteral("температура не измерялась")));
    EXPECT_TRUE(missingSigns(her.checks[1])
                    .join(' ')
                    .contains(QStringLiteral("температура не измерялась")));

    // Her own cycle 1 counts for the start rule: day 6 at most, and the forecast's days after.
    const CycleFertileDays& open = her.fertile.cycles[1];
    EXPECT_TRUE(open.open);
    EXPECT_EQ(open.days.first, d(3, 4, 2025));
    EXPECT_EQ(open.days.last, her.forecast.running.last);
    EXPECT_EQ(fertileDaysText(her, f.today),
              QStringLiteral("Фертильные дни по двойной проверке: 03.04\u201318.04."));

    // Her period days in the new cycle are not drawn as cycle 1's fertile phase.
    EXPECT_EQ(her.fertile.sourceOf(d(30, 3, 2025)), FertileSource::None);
    EXPECT_EQ(her.fertile.sourceOf(d(12, 3, 2025)), FertileSource::DoubleCheck);
}

TEST(HerCycles, AFinishedCycleEndsTheDayBeforeTheNextOnesDayOne) {
    // 36,4 on 01.03–18.03, 36,8 on 19.03–28.03, nothing on 29.03–30.03, 36,4 from 31.03.
    WrittenDiary diary(d(1, 3, 2024));
    diary.cycle(times(QStringLiteral("36,4"), 18) + QLatin1Char(' ') +
                times(QStringLiteral("36,8"), 10));
    diary.cycle(QStringLiteral("- - ") + times(QStringLiteral("36,4"), 10));
    const QList<QDate> starts{d(1, 3, 2024), d(29, 3, 2024)};
    // By the start dates, and by the cycle-day column alone (its first row is cycle day 3).
    for (const QList<QDate>& given : {starts, QList<QDate>{}}) {
        SCOPED_TRACE(given.isEmpty() ? "by the column" : "by the start dates");
        const QList<ShiftCycle> cycles = findShifts(diary.rows, 28, given);
        ASSERT_EQ(cycles.size(), 2);
        EXPECT_EQ(cycles[0].lastDate, d(28, 3, 2024));
        EXPECT_EQ(cycles[0].calendarDays, 28);
        EXPECT_EQ(cycles[0].highPhaseDays, 10);
        const QList<ShiftHint> hints = shiftHints(cycles);
        EXPECT_TRUE(std::any_of(hints.cbegin(), hints.cend(), [](const ShiftHint& h) {
            return h.kind == HintKind::ShortHighPhase && h.cycle == 1;
        }));
    }
}

TEST(HerCycles, APresumedCycleIsNotOneOfHers) {
    // One start date; the cycle-day rule presumes a new cycle after 28 days.
    WrittenDiary diary(d(1, 3, 2024));
    diary.cycle(riseFrom(15, 28)).cycle(riseFrom(15, 28)).cycle(times("36,4", 5));
    const QList<ShiftCycle> cycles = findShifts(diary.rows, 28, {d(1, 3, 2024)});
    ASSERT_EQ(cycles.size(), 3);
    EXPECT_FALSE(cycles[0].presumed);
    EXPECT_FALSE(cycles[0].ownCycle) << "it ends where a presumed cycle begins";
    EXPECT_TRUE(cycles[1].presumed);
    EXPECT_FALSE(cycles[1].ownCycle);
    EXPECT_TRUE(shiftExplanation(cycles[1]).contains(
        QStringLiteral("начало цикла предположено по длине цикла — добавьте дату начала "
                       "месячных")));

    const NextPeriod next = nextPeriod(d(5, 5, 2024), 28, {d(1, 3, 2024)});
    EXPECT_EQ(next.cycleStart, cycles[2].dayOne);
    const FertileForecast f = fertileForecast(next, cycles, {});
    EXPECT_EQ(f.confirmedCycles, 0);
    EXPECT_EQ(f.method, FertileMethod::Calendar);

    // With the second start date she entered, the first cycle is hers.
    const QList<ShiftCycle> marked = findShifts(diary.rows, 28, {d(1, 3, 2024), d(29, 3, 2024)});
    EXPECT_TRUE(marked[0].ownCycle);
    EXPECT_FALSE(marked[1].ownCycle);
}

TEST(HerCycles, WhereTheStartDatesLieAgainstTheRows) {
    WrittenDiary diary(d(1, 3, 2024));
    diary.cycle(times("36,4", 10)).cycle(times("36,4", 20));
    const struct {
        const char* name;
        QList<QDate> starts;
        QList<QDate> dayOnes;
        QList<int> rows;
    } cases[] = {
        {"rows before the first start date split by their cycle days",
         {d(5, 3, 2024)},
         {d(1, 3, 2024), d(5, 3, 2024)},
         {4, 26}},
        {"a start date's cycle that ended before the diary shows nothing; after the last, "
         "a cycle is presumed every cycle length",
         {d(1, 1, 2024), d(1, 2, 2024), d(1, 3, 2024)},
         {d(1, 3, 2024), d(29, 3, 2024)},
         {28, 2}},
        {"a start date after the last row: a running cycle without a row",
         {d(1, 3, 2024), d(11, 3, 2024), d(2, 4, 2024)},
         {d(1, 3, 2024), d(11, 3, 2024), d(2, 4, 2024)},
         {10, 20, 0}},
        {"no start date: the cycle-day column", {}, {d(1, 3, 2024), d(11, 3, 2024)}, {10, 20}},
        {"a last start date long before the rows: only presumed cycles with a row",
         {d(1, 1, 2024)},
         {d(1, 1, 2024), d(26, 2, 2024), d(25, 3, 2024)},
         {0, 24, 6}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QList<ShiftCycle> cycles = findShifts(diary.rows, 28, c.starts);
        QList<QDate> dayOnes;
        QList<int> rows;
        for (const ShiftCycle& s : cycles) {
            dayOnes << s.dayOne;
            rows << s.lastRow - s.firstRow + 1;
        }
        EXPECT_EQ(dayOnes, c.dayOnes);
        EXPECT_EQ(rows, c.rows);
    }
}

TEST(HerCycles, TheOpenPhaseStaysFertileUntilBothSignsCloseIt) {
    // Six regular cycles with a rise, then a running one with S+ on day 21 and no rise.
    WrittenDiary diary(d(1, 1, 2025));
    QList<QDate> starts;
    for (int i = 0; i < 6; ++i)
        starts << diary.begin(riseFrom(15, 28));
    const QDate running = diary.begin(times("36,4", 22));
    starts << running;
    ObservationsByDate days;
    observe(days, running.addDays(20), {Mucus::Stretchy, Mucus::Creamy});
    const QDate today = running.addDays(22);
    const HerCycles her = herCycles(diary.rows, days, 28, starts, today);
    ASSERT_EQ(her.forecast.method, FertileMethod::OwnCycles);
    const CycleFertileDays& open = her.fertile.cycles.back();
    EXPECT_TRUE(open.open);
    EXPECT_LT(her.forecast.running.last, today);
    // Every day from the forecast's first to today is fertile, S+ beyond the forecast included.
    for (QDate day = her.forecast.running.first; day <= today; day = day.addDays(1))
        EXPECT_TRUE(her.fertile.isFertile(day)) << qPrintable(dateText(day));
    EXPECT_EQ(fertileDaysText(her, today),
              QStringLiteral(
                  "Фертильное окно ещё не закрылось: нет подтверждения температурой и слизью."));
}

TEST(HerCycles, TheAnalysisChartNeverShowsADoubleCheckFertileDayAsSafe) {
    WrittenDiary diary(d(1, 3, 2025));
    diary.cycle(times("36,5", 20));
    ChartData chart;
    for (int x = 1; x <= 20; ++x)
        chart.curve << ChartPoint{double(x), 36.5, QString(), kBlue};
    FertileDays fertile;
    for (int day = 10; day <= 14; ++day)
        fertile.byDate.insert(d(day, 3, 2025), FertileSource::DoubleCheck);
    fertile.byDate.insert(d(15, 3, 2025), FertileSource::Calendar); // the analysis's own

    ChartData unchanged = chart;
    EXPECT_FALSE(showDoubleCheckFertile(unchanged, diary.rows, 0, FertileDays{}));
    EXPECT_EQ(unchanged, chart);

    // The whole period, and a chart of rows from the fifth on.
    for (const int firstRow : {0, 4}) {
        ChartData shown = chart;
        EXPECT_TRUE(showDoubleCheckFertile(shown, diary.rows, firstRow, fertile));
        for (const ChartPoint& pt : shown.curve) {
            const int day = firstRow + int(pt.x);
            EXPECT_EQ(pt.colour, day >= 10 && day <= 14 ? kRed : kBlue) << firstRow << " " << day;
        }
    }
}
