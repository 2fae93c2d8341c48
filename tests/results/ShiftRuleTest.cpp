/*
 * Tests the shift rule on written diaries: findShifts splits the rows into cycles, and for each
 * cycle it finds the first high day over the highest of the six measurements before it. It also
 * records the coverline, the confirming rule, the state, the calendar estimate and the calendar
 * span. Diaries are written as space-separated temperature words, where "-" leaves a calendar day
 * without a row and a trailing "*" marks a day the rule leaves out. The later tests feed the same
 * cycles to shiftHints, addShiftSeries, shiftTableHeader and shiftTableRow. Some tests compare the
 * results with prepareResults and analysePeriod on the same rows.
 */
#include "results/ShiftRule.h"
#include "platform/Conversions.h"
#include "platform/Errors.h"
#include "results/CycleAnalysis.h"
#include "results/CycleTables.h"

#include "Diaries.h"

#include <gtest/gtest.h>

using namespace luneta;
using namespace luneta::test;

namespace {

// Cycle day 1 of the first written cycle; day() counts from it, so every expected date assumes
// WrittenDiary starts its first cycle here.
const QDate kStart(2024, 3, 1);

// Six lows whose highest is 36,5: the coverline of a rise on day 7.
const QString kLows = QStringLiteral("36,4 36,5 36,4 36,3 36,5 36,4 ");

// `days` with cycle day `n` marked.
QString marked(const QString& days, int n) {
    // Skipping empty parts keeps the trailing space of kLows from adding an empty word; n is a
    // 1-based cycle day, so marking day 12 appends the star to words[11].
    QStringList words = days.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    words[n - 1] += QLatin1Char('*');
    return words.join(QLatin1Char(' '));
}

// Calendar date of cycle day n of the first cycle, counting "-" days too: day(1) is kStart and
// day(7) is six days later.
QDate day(int n) {
    return kStart.addDays(n - 1);
}

// Keeps only the kinds of the hints, so a test can compare which hints came without comparing
// their full texts.
QList<HintKind> kinds(const QList<ShiftHint>& hints) {
    QList<HintKind> out;
    for (const ShiftHint& h : hints)
        out << h.kind;
    return out;
}

} // namespace

// Each case writes one cycle from kStart and checks the first cycle findShifts returns; the cases
// pair a rise with the nearest variant that fails, such as a fourth day at the coverline instead
// of above it.
TEST(ShiftRule, FindsTheFirstHighDayByThreeOverSix) {
    using enum ShiftState;
    using enum ConfirmingRule;
    // confirmed is the cycle day whose row completes the rule: in the regular case 36,7 on day 9
    // is the third high and stands 0,2 over 36,5.
    const struct {
        const char* name;
        QString days;
        bool finished;
        ShiftState state;
        int first; // cycle day of F, 0 for none
        // The coverline as an integer in tenths of a degree: the highest of kLows is 36,5, giving
        // 365; 0 when no candidate is found.
        int coverline;
        ConfirmingRule rule;
        int confirmed; // cycle day
    } cases[] = {
        {"regular", kLows + "36,6 36,6 36,7", false, Confirmed, 7, 365, Regular, 9},
        {"exception 1", kLows + "36,6 36,6 36,6 36,6", false, Confirmed, 7, 365, Exception1, 10},
        {"exception 1 not met", kLows + "36,6 36,6 36,6 36,5", false, NoShift, 0, 0, Regular, 0},
        {"exception 2", kLows + "36,6 36,5 36,6 36,7", false, Confirmed, 7, 365, Exception2, 10},
        {"the exceptions never combine", kLows + "36,6 36,5 36,6 36,6", false, NoShift, 0, 0,
         Regular, 0},
        {"a failed candidate, then one undecided", kLows + "36,6 36,5 36,5 36,7", false, Pending,
         10, 366, Regular, 0},
        {"... and then failed", kLows + "36,6 36,5 36,5 36,7 36,5 36,5", false, NoShift, 0, 0,
         Regular, 0},
        {"a high day among the lows", "36,4 36,5 36,4 37,0 36,3 36,5 36,4 36,6 36,6 36,7", false,
         NoShift, 0, 0, Regular, 0},
        {"... is left out when marked", "36,4 36,5 36,4 37,0* 36,3 36,5 36,4 36,6 36,6 36,7", false,
         Confirmed, 8, 365, Regular, 10},
        {"a missing day among the highs", kLows + "36,6 36,6 - 36,7", false, Confirmed, 7, 365,
         Regular, 10},
        {"the first candidate fails, the second holds",
         times("36,4", 6) + " 36,6 36,6 36,4 36,4 36,7 36,8 36,9", false, Confirmed, 11, 366,
         Regular, 13},
        {"two highs and no more data", kLows + "36,6 36,6", false, Pending, 7, 365, Regular, 0},

        {"two highs at the end of a finished cycle", kLows + "36,6 36,6", true, NoShift, 0, 0,
         Regular, 0},
        {"an undecided candidate at the end of a finished cycle", kLows + "36,6 36,5 36,5 36,7",
         true, NoShift, 0, 0, Regular, 0},
        {"a day at the coverline is no candidate", kLows + "36,5 36,6 36,6 36,7", false, Confirmed,
         8, 365, Regular, 10},
        {"the third at the coverline counts as below it", kLows + "36,6 36,6 36,5 36,7", false,
         Confirmed, 7, 365, Exception2, 10},
        {"a missing day among the lows: measurements count, not days",
         "36,4 36,5 - 36,4 36,3 36,5 36,4 36,6 36,6 36,7", false, Confirmed, 8, 365, Regular, 10},
        {"an unreadable temperature is a missing day", kLows + "36,6 36,6 ? 36,7", false, Confirmed,
         7, 365, Regular, 10},
        {"temperatures as the results read them", kLows + "36,60 +36,6 36,65", false, Confirmed, 7,
         365, Regular, 9},
        {"a decimal point is not read", kLows + "36,6 36,6 36.6 36,7", false, Confirmed, 7, 365,
         Regular, 10},
        {"a marked high day is no candidate", kLows + "36,9* 36,6 36,6 36,7", false, Confirmed, 8,
         365, Regular, 10},
        {"five measurements", "36,4 36,5 36,6 36,7 36,8", true, NoShift, 0, 0, Regular, 0},
        {"confirmed on the last day of a finished cycle", kLows + "36,4 36,4 36,6 36,6 36,7", true,
         Confirmed, 9, 365, Regular, 11},
        {"a rise in the last two days of a finished cycle", kLows + "36,4 36,4 36,4 36,6 36,7",
         true, NoShift, 0, 0, Regular, 0},
        {"... of the running cycle", kLows + "36,4 36,4 36,4 36,6 36,7", false, Pending, 10, 365,
         Regular, 0},
        {"the first confirmed rise stands",
         kLows + "36,6 36,6 36,7 36,4 36,4 36,4 36,4 36,4 36,4 36,9 37,0 37,1", false, Confirmed, 7,
         365, Regular, 9},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WrittenDiary d;
        d.cycle(c.days);
        // A finished cycle makes findShifts return a second, following cycle, which is why the
        // expected count is 2 and only cycles[0] is checked.
        if (c.finished)
            d.finish();
        const QList<ShiftCycle> cycles = findShifts(d.rows, 28);
        ASSERT_EQ(cycles.size(), c.finished ? 2 : 1);
        const ShiftCycle& s = cycles[0];
        EXPECT_EQ(s.finished, c.finished);
        EXPECT_EQ(s.state, c.state);
        EXPECT_EQ(s.firstHighCycleDay, c.first);
        // First-high cycle days count calendar days, "-" days included, so the date is day(first);
        // an invalid QDate stands for no first high day.
        EXPECT_EQ(s.firstHighDate, c.first ? day(c.first) : QDate());
        EXPECT_EQ(s.coverline, c.coverline);
        if (c.state == Confirmed) {
            EXPECT_EQ(s.rule, c.rule);
            // confirmationRow indexes d.rows, which has no row for a "-" day, so it is checked
            // through the row's date: with one gap among the lows, cycle day 10 is row 8.
            EXPECT_EQ(d.rows[s.confirmationRow].date, dateText(day(c.confirmed)));
            // Ovulation is the day before the first high day, whichever rule confirmed the rise.
            EXPECT_EQ(s.ovulation, day(c.first - 1));
        } else {
            // Pending keeps its candidate and coverline but, like NoShift, has no confirmation row
            // and no ovulation date.
            EXPECT_EQ(s.confirmationRow, -1);
            EXPECT_FALSE(s.ovulation.isValid());
        }
    }
}

TEST(ShiftRule, CalendarOfACycle) {
    // Day 7 and day 17 are missing: the ovulation falls on an unmeasured day, and the lengths
    // count calendar days.
    WrittenDiary d;
    // Days 1 to 6 are kLows, day 7 is "-", days 8 to 10 rise, days 11 to 16 stay at 36,8, day 17
    // is "-" and day 18 ends the cycle; the second cycle is days 19 to 21.
    d.cycle(kLows + "- 36,6 36,6 36,7 " + times("36,8", 6) + " - 36,8").cycle("36,4 36,4 36,4");
    const QList<ShiftCycle> cycles = findShifts(d.rows, 20);
    ASSERT_EQ(cycles.size(), 2);

    const ShiftCycle& first = cycles[0];
    EXPECT_EQ(first.number, 1);
    EXPECT_EQ(first.firstRow, 0);
    // 18 calendar days less the two "-" days leave 16 rows, numbered 0 to 15.
    EXPECT_EQ(first.lastRow, 15);
    EXPECT_EQ(first.firstDate, day(1));
    EXPECT_EQ(first.lastDate, day(18));
    EXPECT_EQ(first.calendarDays, 18);
    EXPECT_TRUE(first.finished);
    EXPECT_EQ(first.measurements, 16);
    EXPECT_EQ(first.state, ShiftState::Confirmed);
    EXPECT_EQ(first.firstLowRow, 0);
    EXPECT_EQ(first.firstHighRow, 6);
    // Row 6 is cycle day 8, because day 7 has no row; the ovulation then falls on day 7, which has
    // no measurement.
    EXPECT_EQ(first.firstHighCycleDay, 8);
    EXPECT_EQ(first.ovulation, day(7));
    EXPECT_EQ(first.ovulationCycleDay(), 7);
    EXPECT_EQ(first.confirmationRow, 8);
    // The high phase counts calendar days from the first high day to the cycle's end: days 8 to 18
    // give 11.
    EXPECT_EQ(first.highPhaseDays, 11);

    // The calendar estimate is the whole-period analysis's own: 14 rows before the last.
    CycleTable tables;
    int count = 0;
    // prepareResults fills the tables and the cycle count and returns a value holding the diary's
    // first and last dates; it is checked before use.
    const auto stats = prepareResults(d.rows, 20, tables, count);
    ASSERT_TRUE(stats);
    const PeriodResult period =
        analysePeriod(tables, {count, 20, int(d.rows.size()), stats->firstDate, stats->lastDate,
                               [&d](int row) { return d.rows[row - 1].date; }});
    ASSERT_EQ(period.rows.size(), 1);
    // The analysis's first result row holds the calendar ovulation as the second ", "-separated
    // part of column 1; findShifts must report the same date.
    EXPECT_EQ(dateText(first.calendarOvulation), period.rows[0][1].split(", ")[1]);
    EXPECT_EQ(first.calendarOvulation, day(2));
    // 14 rows before the last row: 15 - 14 gives row 1, which is day 2, since no gap comes before
    // day 7.
    EXPECT_EQ(first.calendarRow, 1);
    // From the calendar estimate on day 2 to the temperature ovulation on day 7 is 5 days.
    EXPECT_EQ(first.daysApart(), 5);

    const ShiftCycle& second = cycles[1];
    EXPECT_EQ(second.number, 2);
    EXPECT_EQ(second.firstRow, 16);
    EXPECT_EQ(second.firstDate, day(19));
    EXPECT_EQ(second.lastDate, day(21));
    EXPECT_FALSE(second.finished);
    EXPECT_EQ(second.state, ShiftState::NoShift);
    // A running cycle of three rows gets no calendar estimate, so both calendarRow and daysApart
    // are empty.
    EXPECT_FALSE(second.calendarOvulation.isValid()) << "too short for the analysis";
    EXPECT_EQ(second.calendarRow, -1);
    EXPECT_EQ(second.daysApart(), std::nullopt);
}

TEST(ShiftRule, AFinishedCycleEndsTheDayBeforeTheNextBegins) {
    // Ten high days measured, the cycle's last two days not: the next cycle begins on day 18.
    WrittenDiary d;
    // Days 1 to 6 low, days 7 to 15 high, days 16 and 17 "-", so the second cycle's first row
    // falls on day 18.
    d.cycle(kLows + times("36,7", 9) + " - -").cycle(kLows);
    const QList<ShiftCycle> cycles = findShifts(d.rows, 28);
    ASSERT_EQ(cycles.size(), 2);
    // 15 rows, numbered 0 to 14, cover the 17 calendar days of the first cycle.
    EXPECT_EQ(cycles[0].lastRow, 14);
    EXPECT_EQ(cycles[0].lastDate, day(17));
    EXPECT_EQ(cycles[0].calendarDays, 17);
    // Days 7 to 17 give 11, the two unmeasured last days included.
    EXPECT_EQ(cycles[0].highPhaseDays, 11);
    EXPECT_EQ(cycles[1].lastDate, day(23)) << "the running cycle ends at its last row";

    // The running cycle's high phase ends at its last measurement the rule reads.
    WrittenDiary running;
    // The two marked days after four highs are not read, so the running high phase ends on day 10:
    // days 7 to 10 give 4.
    running.cycle(kLows + times("36,7", 4) + " 36,9* 36,9*");
    EXPECT_EQ(findShifts(running.rows, 28)[0].highPhaseDays, 4);
}

TEST(ShiftRule, SplitsTheDiaryAsTheResultsPreparationDoes) {
    // Cycles of 3, 28 and 10 days, the first from cycle day 26; and a diary with gaps, a repeated
    // cycle day and a cycle day that goes down by one.
    const QList<DiaryEntry> gaps{{"01.09.2007", "26", "36,6"}, {"02.09.2007", "27", "36,4"},
                                 {"05.09.2007", "30", "36,4"}, {"06.09.2007", "1", "36,9"},
                                 {"07.09.2007", "1", "36,2"},  {"08.09.2007", "2", "37,1"},
                                 {"09.09.2007", "1", "36,5"}};
    // The first diary starts on cycle day 26; the second has a date gap, a repeated cycle day 1
    // and a step back from 2 to 1.
    for (const QList<DiaryEntry>& diary :
         {diaryOfCycles({3, 28, 10}, QDate(2007, 1, 1), 26), gaps}) {
        CycleTable tables;
        int count = 0;
        ASSERT_TRUE(prepareResults(diary, 1, tables, count));
        const QList<ShiftCycle> cycles = findShifts(diary, 28);
        ASSERT_EQ(cycles.size(), count);
        for (const ShiftCycle& c : cycles) {
            // tables(cycle, 0, 0) is read as the cycle's row count n; column 1 of its rows 1 and n
            // holds the 1-based diary rows of the first and last entries, hence the +1.
            const int n = tables(c.number, 0, 0).toInt();
            EXPECT_EQ(c.firstRow + 1, tables(c.number, 1, 1).toInt());
            EXPECT_EQ(c.lastRow + 1, tables(c.number, n, 1).toInt());
            // Every cycle but the last counts as finished.
            EXPECT_EQ(c.finished, c.number < count);
        }
    }

    WrittenDiary unreadable;
    unreadable.cycle(kLows);
    // A cycle day that is not a number makes findShifts throw a ConversionError.
    unreadable.rows[3].cycleDay = QStringLiteral("четыре");
    EXPECT_THROW(findShifts(unreadable.rows, 28), ConversionError);
    // An empty diary yields no cycles.
    EXPECT_TRUE(findShifts({}, 28).isEmpty());
}

TEST(ShiftRule, HintsAtTheirThresholds) {
    // The expected NoShift text is compared whole, so it fixes the count of nine measurements it
    // quotes.
    const QString noShift =
        QStringLiteral("подъём температуры не найден за 9 измерений (9 измерений или больше), "
                       "овуляция не подтверждена; один-два таких цикла в год встречаются и у "
                       "здоровых женщин");
    const struct {
        const char* name;
        WrittenDiary diary;
        QList<ShiftHint> hints;
    } cases[] = {
        {"a finished cycle of 8 flat measurements",
         WrittenDiary().cycle(times("36,5", 8)).finish(),
         {}},
        {"... of 9",
         WrittenDiary().cycle(times("36,5", 9)).finish(),
         {{HintKind::NoShift, 1, noShift}}},
        {"... of 9 days, one of them marked",
         WrittenDiary().cycle(times("36,5", 8) + " 36,5*").finish(),
         {}},
        {"a running cycle of 20 flat measurements", WrittenDiary().cycle(times("36,5", 20)), {}},
        {"a high phase of 10 days",
         WrittenDiary().cycle(kLows + times("36,7", 10)).finish(),
         {{HintKind::ShortHighPhase, 1,
           "высокая фаза длилась 10 дней (10 дней или меньше): вторая фаза короткая, об этом "
           "стоит сказать врачу"}}},
        {"... of 11 days", WrittenDiary().cycle(kLows + times("36,7", 11)).finish(), {}},
        {"... of 11 days, the last two not measured",
         WrittenDiary().cycle(kLows + times("36,7", 9) + " - -").finish(),
         {}},
        {"... of 5 days so far", WrittenDiary().cycle(kLows + times("36,7", 5)), {}},
        {"high for 19 days, no new cycle",
         WrittenDiary().cycle(kLows + times("36,7", 19)),
         {{HintKind::LongHighPhase, 1,
           "температура держится высокой уже 19 дней (дольше 18 дней), а новый цикл не начался: "
           "возможна беременность; стоит сделать тест, а если он отрицательный, обратиться к "
           "врачу"}}},
        {"... for 18 days", WrittenDiary().cycle(kLows + times("36,7", 18)), {}},
        {"... for 18 days and a marked 19th",
         WrittenDiary().cycle(kLows + times("36,7", 18) + " 36,9*"),
         {}},
        {"... for 21 days, back under the line on the last",
         WrittenDiary().cycle(kLows + times("36,7", 20) + " 36,5"),
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The hint's second field is the cycle number, 1 for these single-cycle diaries.
        EXPECT_EQ(shiftHints(findShifts(c.diary.rows, 28)), c.hints);
    }
}

// The early hint takes day 11 or earlier, the late one day 19 or later, and either one needs two
// such cycles among the last three that have a rise.
TEST(ShiftRule, HintsOnRepeatedEarlyOrLateOvulation) {
    // Each cycle: lows until its ovulation day, F the day after, and twelve high days.
    const auto cyclesOvulatingOn = [](const QList<int>& days) {
        WrittenDiary d;
        // With at least six lows at 36,4, the first 36,8 is the first high day, so the ovulation
        // lands on cycle day `ovulation`, which the loop below asserts.
        for (const int ovulation : days)
            d.cycle(times("36,4", ovulation) + " " + times("36,8", 12));
        return findShifts(d.rows, 28);
    };
    const struct {
        const char* name;
        QList<int> days;
        QList<HintKind> kinds;
        int cycle; // the hint names the last cycle it counts
        // The cycle days the hint's text lists, in cycle order.
        QString listed;
    } cases[] = {
        {"day 12 three times", {12, 12, 12}, {}, 0, {}},
        {"day 11 twice in the last three", {11, 14, 11}, {HintKind::EarlyOvulation}, 3, "11, 11"},
        {"day 11 once", {14, 11, 14}, {}, 0, {}},
        {"day 18 three times", {18, 18, 18}, {}, 0, {}},
        {"day 19 twice in the last three", {19, 19, 14}, {HintKind::LateOvulation}, 2, "19, 19"},
        {"day 11 twice, but before the last three", {11, 11, 14, 14, 14}, {}, 0, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QList<ShiftCycle> cycles = cyclesOvulatingOn(c.days);
        ASSERT_EQ(cycles.size(), c.days.size());
        for (qsizetype i = 0; i < cycles.size(); ++i)
            EXPECT_EQ(cycles[i].ovulationCycleDay(), c.days[i]);
        const QList<ShiftHint> hints = shiftHints(cycles);
        EXPECT_EQ(kinds(hints), c.kinds);
        // The cycle number and text are checked only where exactly one hint is expected.
        if (c.kinds.size() == 1) {
            EXPECT_EQ(hints[0].cycle, c.cycle);
            EXPECT_TRUE(hints[0].text.contains(
                "в 2 из 3 последних циклов с подъёмом (дни цикла: " + c.listed + ")"))
                << hints[0].text.toStdString();
        }
    }
}

TEST(ShiftRule, ChartSeriesAddedBesideTheAnalysis) {
    // Two 28-day cycles, each rising on day 7 over 36,5; day 12 of the first and day 20 of the
    // second are marked.
    const QString days = kLows + "36,6 36,6 36,7 36,8 36,9 37,0 36,9 36,8 36,9 37,0 36,9 36,8 "
                                 "36,9 36,9 36,8 36,9 37,0 36,9 36,8 36,9 37,0 36,9";
    WrittenDiary d;
    d.cycle(marked(days, 12)).cycle(marked(days, 20));
    const QList<ShiftCycle> cycles = findShifts(d.rows, 28);
    ASSERT_EQ(cycles.size(), 2);

    CycleTable tables;
    int count = 0;
    const auto stats = prepareResults(d.rows, 28, tables, count);
    ASSERT_TRUE(stats);
    const AnalysisInput in{
        count, 28, int(d.rows.size()), stats->firstDate, stats->lastDate, [&d](int row) {
            return d.rows[row - 1].date;
        }};

    const PeriodResult analysed = analysePeriod(tables, in);
    const ChartData period = analysed.chart;

    // The analysis itself does not see the marks.
    QList<DiaryEntry> unmarked = d.rows;
    for (DiaryEntry& e : unmarked)
        e.disturbed = false;
    CycleTable plainTables;
    prepareResults(unmarked, 28, plainTables, count);
    const PeriodResult plain = analysePeriod(plainTables, in);
    EXPECT_EQ(plain.rows, analysed.rows);
    EXPECT_EQ(plain.chart, period);

    ChartData chart = period;
    // addShiftSeries leaves the analysis's curve, ovulation and cycle ends alone and fills only
    // coverline, firstHigh and hollow.
    addShiftSeries(chart, cycles);
    EXPECT_EQ(chart.curve, period.curve);
    EXPECT_EQ(chart.ovulation, period.ovulation);
    EXPECT_EQ(chart.cycleEnds, period.cycleEnds);
    const std::uint32_t green = chart::kCoverlineColour;
    // Chart x runs across the period: cycle 1 spans 1 to 28 and cycle 2 spans 29 to 56. Each
    // series repeats its last point with the final flag set.
    EXPECT_EQ(chart.coverline, (QList<ChartPoint>{{1, 36.5, "", green},
                                                  {28, 36.5, "", green},
                                                  {28, 36.5, "", green, true},
                                                  {29, 36.5, "", green},
                                                  {56, 36.5, "", green},
                                                  {56, 36.5, "", green, true}}));
    const std::uint32_t f = chart::kFirstHighColour;
    // The first-high line stands at x 7 and 35 (28 + 7) and spans 36,3 to 37,0, the lowest and
    // highest temperatures of the curve.
    EXPECT_EQ(chart.firstHigh, (QList<ChartPoint>{{7, 36.3, "", f},
                                                  {7, 37.0, "", f},
                                                  {7, 37.0, "", f, true},
                                                  {35, 36.3, "", f},
                                                  {35, 37.0, "", f},
                                                  {35, 37.0, "", f, true}}));
    // The hollow points are the curve points of the marked days: index 11 is day 12, and index 47
    // is period position 48, which is day 20 of cycle 2.
    EXPECT_EQ(chart.hollow, (QList<ChartPoint>{period.curve[11], period.curve[47]}));
    EXPECT_EQ(chart.hollow[0].y, 37.0);
    EXPECT_EQ(chart.hollow[1].label, QStringLiteral("20"));

    // One cycle at its own positions, as high as its own curve.
    const ChartData single = analyseCycle(tables, in, 2).chart;
    chart = single;
    addShiftSeries(chart, cycles[1]);
    EXPECT_EQ(chart.curve, single.curve);
    EXPECT_EQ(chart.ovulation, single.ovulation);
    EXPECT_EQ(chart.coverline,
              (QList<ChartPoint>{
                  {1, 36.5, "", green}, {28, 36.5, "", green}, {28, 36.5, "", green, true}}));
    EXPECT_EQ(chart.firstHigh,
              (QList<ChartPoint>{{7, 36.3, "", f}, {7, 37.0, "", f}, {7, 37.0, "", f, true}}));
    EXPECT_EQ(chart.hollow, QList<ChartPoint>{single.curve[19]});

    // No rise, nothing drawn but the marked days.
    chart = cycleCurve(tables, 1);
    ShiftCycle flat = cycles[0];
    flat.state = ShiftState::Pending;
    addShiftSeries(chart, flat);
    EXPECT_TRUE(chart.coverline.isEmpty());
    EXPECT_TRUE(chart.firstHigh.isEmpty());
    EXPECT_EQ(chart.hollow.size(), 1);
}

TEST(ShiftRule, TableTexts) {
    WrittenDiary d;
    // Cycle 1 has 29 days with day 7 missing, a first high day on day 8, a confirmation on day 10
    // and a high phase of days 8 to 29. Cycle 2 has a dip that fails the rule over 22 days. Cycle
    // 3 is 8 days with only two highs, so it is Pending.
    d.cycle(kLows + "- 36,6 36,6 36,7 " + times("36,8", 19))
        .cycle(kLows + "36,6 36,5 36,6 36,6 " + times("36,5", 12))
        .cycle(kLows + "36,6 36,6");
    // The first column quotes the first row's date text as written, while every other date is
    // formatted by the code.
    d.rows[0].date = QStringLiteral("1.3.2024"); // shown as written
    const QList<ShiftCycle> cycles = findShifts(d.rows, 28);
    ASSERT_EQ(cycles.size(), 3);
    const QStringList header = shiftTableHeader();
    EXPECT_EQ(header.size(), 7);
    // The calendar estimate falls on day 15, 14 rows before the last one, and the temperature
    // ovulation on day 7 comes 8 days before it.
    EXPECT_EQ(shiftTableRow(cycles[0], d.rows),
              (QStringList{"1 (1.3.2024 - 29.03.2024)", "29 дней", "15.03.2024",
                           "07.03.2024 (основное правило, подтверждена 10.03.2024)", "36,5",
                           "22 дня", "по температуре на 8 дней раньше"}));
    EXPECT_EQ(
        shiftTableRow(cycles[1], d.rows),
        (QStringList{"2 (30.03.2024 - 20.04.2024)", "22 дня", "", "подъём не найден", "", "", ""}));
    EXPECT_EQ(shiftTableRow(cycles[2], d.rows),
              (QStringList{"3 (21.04.2024 - 28.04.2024)", "8 дней", "", "ожидает подтверждения", "",
                           "", ""}));

    // A copy with a forced calendar date exercises the comparison text: equal dates give the
    // same-day wording, and a 21-day offset checks the Russian noun form after 21, beside 29 and
    // 22 above.
    ShiftCycle same = cycles[0];
    same.calendarOvulation = same.ovulation;
    EXPECT_EQ(shiftTableRow(same, d.rows)[6], QStringLiteral("в один день"));
    same.calendarOvulation = same.ovulation.addDays(-21);
    EXPECT_EQ(shiftTableRow(same, d.rows)[6], QStringLiteral("по температуре на 21 день позже"));
    for (const QString& text : shiftTableRow(same, d.rows))
        EXPECT_FALSE(text.contains('%')) << text.toStdString();
}
