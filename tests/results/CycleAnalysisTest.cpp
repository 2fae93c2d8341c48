/*
 * Checks that analyseCycle and analysePeriod turn a prepared diary into headings, ovulation and
 * fertile dates, deviation verdicts and chart points. Each test builds a diary with diaryOfCycles
 * or WrittenDiary. Prepared then runs prepareResults into a CycleTable, and the test passes that
 * table with the AnalysisInput to the analysis. The test checks the returned structs, and it reads
 * the table back as tables(cycle, row, column). After analysis, row 0 holds the phase means as
 * decimal-comma text in columns 3 and 4. In these cases ovulation falls on day length − 14, and
 * the fertile window spans seven days either side of it.
 */
#include "results/CycleAnalysis.h"
#include "results/CycleTables.h"
#include "results/DeviationChecks.h"
#include "results/ResultsPreparation.h"

#include "Diaries.h"

#include <gtest/gtest.h>

using namespace luneta;
using namespace luneta::test;

namespace {

// A prepared diary and what the analysis reads beside the tables.
struct Prepared {
    // Runs prepareResults, which fills tables and count, and then builds the input from them; if
    // preparation fails, the first and last dates stay empty. The date lambda captures this, so a
    // Prepared must stay where it was built: a copy would keep reading the original's diary.
    Prepared(const QList<DiaryEntry>& diary, int length) : diary(diary) {
        const auto stats = prepareResults(diary, length, tables, count);
        EXPECT_TRUE(stats);
        input = {count,
                 length,
                 int(diary.size()),
                 stats ? stats->firstDate : QString(),
                 stats ? stats->lastDate : QString(),
                 [this](int row) { return this->diary[row - 1].date; }};
    }
    // Rows are 1-based here, as in the input's lambda: row 1 is diary[0].
    QString date(int row) const { return diary[row - 1].date; }

    // Declared first, so it is initialised before the constructor body whose lambda reads it.
    QList<DiaryEntry> diary;
    CycleTable tables;
    int count = 0;
    AnalysisInput input;
};

// Collects the colours in curve order, so a whole curve compares against one expected list.
QList<std::uint32_t> colours(const QList<ChartPoint>& points) {
    QList<std::uint32_t> out;
    for (const ChartPoint& p : points)
        out << p.colour;
    return out;
}

} // namespace

TEST(CycleAnalysis, TwentyEightDayCycle) {
    Prepared p(diaryOfCycles({28}), 28);
    const CycleResult r = analyseCycle(p.tables, p.input, 1);
    ASSERT_TRUE(r.analysed);
    EXPECT_EQ(r.ldo1, QStringLiteral("Просмотр результатов за период 1-го цикла. "));
    EXPECT_EQ(r.ldo2, p.date(1) + " - " + p.date(28));
    // Ovulation is day 28 − 14 = 14, named with its neighbours 13 and 15.
    EXPECT_EQ(r.ovulation, p.date(13) + ", " + p.date(14) + ", " + p.date(15));
    // Seven days either side of day 14 gives days 7 to 21.
    EXPECT_EQ(r.fertile, p.date(7) + " - " + p.date(21));
    EXPECT_EQ(r.length, QStringLiteral("28 суток"));
    // Seven days of 36,5 and seven of 36,4; fourteen days alternating 36,9 and 37,0.
    EXPECT_EQ(p.tables(1, 0, 3), QStringLiteral("36,45"));
    // (36,9 + 37,0) / 2 = 36,95 over the second phase, days 15 to 28.
    EXPECT_EQ(p.tables(1, 0, 4), QStringLiteral("36,95"));
    EXPECT_EQ(r.info, QStringLiteral("Серьезных отклонений небыло выявлено"));
    EXPECT_EQ(r.problemCount, 0);

    QList<std::uint32_t> expected;
    for (int day = 1; day <= 28; ++day)
        expected << (day >= 7 && day <= 21 ? kRed : kBlue);
    EXPECT_EQ(colours(r.chart.curve), expected);
    // The curve is 0-based, so index 4 is day 5; its x and its label are both the day number.
    EXPECT_EQ(r.chart.curve[4].x, 5);
    EXPECT_EQ(r.chart.curve[4].label, QStringLiteral("5"));
    EXPECT_EQ(r.chart.curve[4].y, 36.5);
    // The ovulation marker is a vertical pair at x = 14, spanning 36.4 to 37.0, the lowest and
    // highest temperatures in this diary.
    EXPECT_EQ(r.chart.ovulation, (QList<ChartPoint>{{14, 36.4, "", kRed}, {14, 37.0, "", kRed}}));
    EXPECT_TRUE(r.chart.cycleEnds.isEmpty());
}

// Rows 1–3 are the 3-day cycle (days 26 to 28), rows 4–31 the 28-day cycle and rows 32–41 the
// 10-day cycle; only the middle cycle is long enough for a length of 28.
TEST(CycleAnalysis, WholePeriodAnalysesOnlyLongEnoughCycles) {
    // Cycles of 3, 28 and 10 days: the first begins at cycle day 26.
    Prepared p(diaryOfCycles({3, 28, 10}, QDate(2007, 1, 1), 26), 28);
    const PeriodResult r = analysePeriod(p.tables, p.input);
    ASSERT_TRUE(r.analysed);
    EXPECT_EQ(r.ldo1, QStringLiteral("Просмотр результатов за весь период измерений. "));
    EXPECT_EQ(r.ldo2, QStringLiteral("01.01.2007 - ") + p.date(41));
    ASSERT_EQ(r.rows.size(), 2) << "rows up to the last analysed cycle";
    // The 3-day cycle gets an empty row, which keeps each row at its cycle's index.
    EXPECT_TRUE(r.rows[0].isEmpty());
    // Cycle 2 starts on row 4, so its days 13–15 and 7–21 fall on rows 16–18 and 10–24.
    EXPECT_EQ(r.rows[1], (QStringList{"2 (" + p.date(4) + " - " + p.date(31) + ")",
                                      p.date(16) + ", " + p.date(17) + ", " + p.date(18),
                                      p.date(10) + " - " + p.date(24), "28 дней", "не найденно"}));
    // In the whole-period chart, x is the row number: day 14 of cycle 2 is row 17. The third point
    // repeats the top point with the last flag set.
    EXPECT_EQ(r.chart.ovulation,
              (QList<ChartPoint>{
                  {17, 36.4, "", kRed}, {17, 37.0, "", kRed}, {17, 37.0, "", kRed, true}}));
    EXPECT_EQ(r.chart.cycleEnds,
              (QList<ChartPoint>{
                  {31, 36.4, "", kBlue}, {31, 37.0, "", kBlue}, {31, 37.0, "", kBlue, true}}));
    ASSERT_EQ(r.chart.curve.size(), 41);
    for (const ChartPoint& pt : r.chart.curve)
        EXPECT_EQ(pt.colour, pt.x >= 10 && pt.x <= 24 ? kRed : kBlue) << pt.x;
    // Labels are cycle days, not rows: row 1 is day 26 and row 41 is day 10 of cycle 3.
    EXPECT_EQ(r.chart.curve[0].label, QStringLiteral("26"));
    EXPECT_EQ(r.chart.curve[40].label, QStringLiteral("10"));
    EXPECT_EQ(p.tables(2, 0, 3), QStringLiteral("36,45"));
    EXPECT_EQ(p.tables(3, 0, 3), QStringLiteral("0")) << "a cycle not analysed keeps its sums";
}

TEST(CycleAnalysis, LengthThresholds) {
    const struct {
        const char* name;
        QList<int> cycles;
        int length;
        bool period; // analysed in the whole-period view
        bool single; // the last cycle analysed on its own
    } cases[] = {
        {"22 days observed", {22}, 28, false, false},
        {"23 days: the period, not the cycle", {23}, 28, true, true},
        {"a cycle of 24 days", {24}, 28, true, true},
        {"a cycle of 15 days", {15}, 18, true, true},
        {"14 days leave no ovulation day", {14}, 18, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Prepared p(diaryOfCycles(c.cycles), c.length);
        const PeriodResult period = analysePeriod(p.tables, p.input);
        const CycleResult cycle = analyseCycle(p.tables, p.input, 1);
        const bool periodRow = period.analysed && !period.rows.isEmpty();
        // A period row also needs more than length − 5 days. At 23 of 28, both views analyse but
        // the period gives no row; 24 of 28 and 15 of 18 do give one.
        EXPECT_EQ(periodRow, c.period && c.cycles[0] > c.length - 5);
        EXPECT_EQ(cycle.analysed, c.single);
        // The refusal headings lack the trailing space that the successful headings carry.
        if (!period.analysed) {
            EXPECT_EQ(period.ldo1,
                      QStringLiteral("Просмотр результатов за весь период измерений."));
            EXPECT_EQ(period.ldo2,
                      QStringLiteral("Невозможно. Наблюдаемых дней меньше длительности цикла."));
        }
        if (!cycle.analysed) {
            EXPECT_EQ(cycle.ldo1, QStringLiteral("Просмотр результатов за период 1-го цикла."));
            EXPECT_EQ(cycle.ldo2,
                      QStringLiteral("Невозможно. Наблюдаемых дней меньше длительности цикла."));
        }
    }
}

TEST(CycleAnalysis, ShortCyclesNameOnlyTheirOwnDays) {
    // 15 days: the ovulation day is day 1, so there is no day before it; the fertile window
    // starts at day 1.
    Prepared p(diaryOfCycles({15}), 18);
    const CycleResult r = analyseCycle(p.tables, p.input, 1);
    ASSERT_TRUE(r.analysed);
    // Day 15 − 14 = 1 has no day before it, so only days 1 and 2 are named.
    EXPECT_EQ(r.ovulation, p.date(1) + ", " + p.date(2));
    EXPECT_EQ(r.fertile, p.date(1) + " - " + p.date(8));
    EXPECT_EQ(p.tables(1, 0, 3), QStringLiteral("36,5")) << "a first phase of one day";
}

TEST(CycleAnalysis, DaysMarkedDisturbedAreLeftOutOfTheMeansAndChecks) {
    // The cycle analysed is the last of each diary, 28 days long; a day ending in '*' is marked.
    const QString lows = QStringLiteral("36,5 36,4 36,5 36,4 ");
    // Fourteen high days, eight of 36,9 and six of 36,8, giving 516 / 14 ≈ 36,857.
    const QString highs = times("36,9 36,8", 6) + " 36,9 36,9";
    const struct {
        const char* name;
        QStringList cycles;
        QString m1, m2;
        // Which of the four deviation checks fire, in the order deviationsFound reports them.
        std::array<bool, 4> found;
    } cases[] = {
        {"two fevers of the first phase: 0,41 between the phases, no low second phase",
         {lows + "38,2* 38,0* " + times("36,5 36,4", 4) + " " + highs},
         "36,45",
         "36,8571428571429",
         {false, false, false, false}},
        {"a fever the day before the cycle: its first days rise from the day before that",
         {times("36,5", 13) + " 38,5*",
          "36,6 36,7 36,7 36,7 " + times("36,6", 10) + " " + times("37,1", 14)},
         "36,6214285714286",
         "37,1",
         {false, true, false, false}},
        {"a fever on day 4: no rise during menstruation",
         {times("36,9", 14), "36,5 36,4 36,5 38,4* " + times("36,5", 10) + " " + times("37", 14)},
         "36,4923076923077",
         "37",
         {false, false, false, false}},
        {"every day of a phase marked: that phase keeps them all",
         {times("36,5", 14) + " " + times("37*", 14)},
         "36,5",
         "37",
         {false, false, false, false}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WrittenDiary d;
        for (const QString& cycle : c.cycles)
            d.cycle(cycle);
        Prepared p(d.rows, 28);
        // The analysed cycle is the last one, numbered count, and it must be 28 days long for
        // these means to hold.
        ASSERT_EQ(p.tables(p.count, 0, 0), QStringLiteral("28"));
        const CycleResult r = analyseCycle(p.tables, p.input, p.count);
        ASSERT_TRUE(r.analysed);
        // Worked case: the fever on day 4 is dropped, leaving twelve days of 36,5 and one of 36,4,
        // so 474,4 / 13 ≈ 36,4923.
        EXPECT_EQ(p.tables(p.count, 0, 3), c.m1);
        EXPECT_EQ(p.tables(p.count, 0, 4), c.m2);
        EXPECT_EQ(deviationsFound(cycleFigures(p.tables, p.count)), c.found);
        EXPECT_EQ(r.problemCount, std::count(c.found.begin(), c.found.end(), true));
        EXPECT_EQ(r.info.contains(QStringLiteral("Серьезных отклонений небыло выявлено")),
                  r.problemCount == 0);

        // The whole period says the same of the cycle, and both still draw the marked days.
        const PeriodResult period = analysePeriod(p.tables, p.input);
        // There is one row per cycle, since the analysed cycle is the last one.
        ASSERT_EQ(period.rows.size(), p.count);
        // Column 4 of a period row holds the deviation verdict.
        EXPECT_EQ(period.rows.back()[4], r.problemCount > 0 ? QStringLiteral("обнаружены")
                                                            : QStringLiteral("не найденно"));
        // Marked days are left out of the means only: both curves keep a point for every row.
        EXPECT_EQ(r.chart.curve.size(), 28);
        EXPECT_EQ(period.chart.curve.size(), d.rows.size());
    }
}
