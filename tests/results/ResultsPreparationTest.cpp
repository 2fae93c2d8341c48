/*
 * Tests prepareResults. It splits diary rows into cycles, fills a CycleTable of text cells
 * addressed by cycle, row and column, sets a cycle count and returns statistics. Otherwise it
 * returns none or throws, leaving the table and count untouched. The cases cover the split rule
 * and the cell contents, the fifteen-digit form of temperature changes, the statistics with the
 * minimum-size threshold, and refusals of oversize or unreadable diaries.
 */
#include "results/ResultsPreparation.h"
#include "platform/Errors.h"
#include "results/CycleTables.h"

#include "Diaries.h"

#include <gtest/gtest.h>

using namespace luneta;
using namespace luneta::test;

namespace {

// Each inner list gives date, cycle day and temperature text in that order and must hold at least
// three items.
QList<DiaryEntry> rows(const QList<QStringList>& texts) {
    QList<DiaryEntry> diary;
    for (const QStringList& t : texts)
        diary << DiaryEntry{t[0], t[1], t[2]};
    return diary;
}

} // namespace

TEST(ResultsPreparation, SplitsCyclesOnAStrictDecreaseAndFillsTheCells) {
    CycleTable t;
    int count = 0;
    // Gaps in the dates do not matter; an equal cycle day continues the cycle.
    const auto stats = prepareResults(rows({{"01.09.2007", "26", "36,6"},
                                            {"02.09.2007", "27", "36,4"},
                                            {"05.09.2007", "28", "36,40"},
                                            {"06.09.2007", "1", "36,9"},
                                            {"07.09.2007", "1", "36,2"},
                                            {"08.09.2007", "2", "37,1"}}),
                                      1, t, count);
    ASSERT_TRUE(stats);
    EXPECT_EQ(count, 2);
    // Row 0 of a cycle holds its row count and its lowest and highest temperature texts, and cycle
    // 0 holds the lowest and highest for the whole diary. Rows 1 onward hold the running diary row
    // number, the cycle day, the temperature and the change from the previous row. Worked: 36,4
    // minus 36,6 prints as -0,200000000000003. Cycle 2's first change, 36,9 minus 36,4, gives 0,5.
    const struct {
        int c, d, i;
        const char* text;
    } cells[] = {
        {1, 0, 0, "3"},
        {1, 0, 1, "36,4"}, // of equal values the first text stays
        {1, 0, 2, "36,6"},
        {2, 0, 0, "3"},
        {2, 0, 1, "36,2"},
        {2, 0, 2, "37,1"},
        {2, 0, 3, "0"},
        {2, 0, 4, "0"},
        {0, 0, 1, "36,2"},
        {0, 0, 2, "37,1"},
        {1, 1, 1, "1"},
        {1, 1, 2, "26"},
        {1, 1, 3, "36,6"},
        {1, 1, 4, "0"},
        {1, 2, 4, "-0,200000000000003"}, // the general 15-digit form
        {1, 3, 4, "0"},
        {2, 1, 1, "4"},
        {2, 1, 2, "1"},
        {2, 1, 4, "0,5"}, // the change from the last day of cycle 1
        {2, 2, 4, "-0,699999999999996"},
        {2, 3, 1, "6"},
        {2, 3, 4, "0,899999999999999"},
    };
    for (const auto& c : cells)
        EXPECT_EQ(t(c.c, c.d, c.i), QString::fromUtf8(c.text)) << c.c << ' ' << c.d << ' ' << c.i;
    EXPECT_EQ(t(1, 0, 3), QString()) << "the first cycle's phase cells are left to the analysis";
    EXPECT_EQ(stats->firstDate, QStringLiteral("01.09.2007"));
    EXPECT_EQ(stats->lastDate, QStringLiteral("08.09.2007"));
    EXPECT_EQ(stats->days, QStringLiteral("6"));
    // With a cycle length of 1, six days count as six full cycles.
    EXPECT_EQ(stats->fullCycles, QStringLiteral("6"));
}

TEST(ResultsPreparation, ChangeCellsKeepFifteenDigits) {
    CycleTable t;
    int count = 0;
    prepareResults(rows({{"01.09.2007", "1", "36,5"}, {"02.09.2007", "2", "36,6"}}), 1, t, count);
    // 36,6 minus 36,5 keeps its floating-point tail as 0,100000000000001 instead of being rounded
    // to 0,1.
    EXPECT_EQ(t(1, 2, 4), QStringLiteral("0,100000000000001"));
}

TEST(ResultsPreparation, StatisticsAndTheShortDiaryThreshold) {
    // The cases fit a minimum of length minus 7 rows: with length 28, 21 rows pass and 20 fail,
    // and with no rows, length 7 passes while 8 fails. Full cycles use whole division, so 60/28
    // and 56/28 both give 2.
    const struct {
        int rows;
        int length;
        bool passes;
        const char* days;
        const char* full;
    } cases[] = {
        {20, 28, false, "", ""},   {21, 28, true, "21", "0"}, {60, 28, true, "60", "2"},
        {56, 28, true, "56", "2"}, {0, 7, true, "0", "0"},    {0, 8, false, "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rows << " rows, length " << c.length);
        CycleTable t;
        // Count starts at 7 so the test can see that a refused diary leaves it unchanged.
        int count = 7;
        QList<DiaryEntry> diary = diaryOfCycles({c.rows});
        const auto stats = prepareResults(diary, c.length, t, count);
        ASSERT_EQ(bool(stats), c.passes);
        if (!stats) {
            EXPECT_EQ(count, 7);
            EXPECT_EQ(t(1, 0, 0), QString()) << "nothing is filled";
            continue;
        }
        EXPECT_EQ(stats->days, QString::fromLatin1(c.days));
        EXPECT_EQ(stats->fullCycles, QString::fromLatin1(c.full));
        if (c.rows == 0) {
            // With no rows, the first and last dates keep extreme starting values that no diary
            // date reaches.
            EXPECT_EQ(stats->firstDate, QStringLiteral("01.01.3000"));
            EXPECT_EQ(stats->lastDate, QStringLiteral("01.01.0001"));
        } else {
            EXPECT_EQ(stats->firstDate, QStringLiteral("01.01.2007"));
            EXPECT_EQ(stats->lastDate, diary.back().date);
        }
    }
}

TEST(ResultsPreparation, RefusesWhatDoesNotFitTheTablesAndUnreadableRows) {
    QList<DiaryEntry> alternating;
    // Cycle days alternate 2 and 1, so each "1" is a strict decrease and opens another cycle.
    for (int i = 0; i < 202; ++i)
        alternating << DiaryEntry{"01.01.2007", i % 2 ? "1" : "2", "36,6"};
    const struct {
        const char* name;
        QList<DiaryEntry> diary;
        bool refused;
    } cases[] = {
        {"a cycle of 101 days", diaryOfCycles({101}), true},
        {"a cycle of 100 days", diaryOfCycles({100}), false},
        {"101 cycles", alternating, true},
        {"a date that is not a date", rows({{"31.02.2007", "1", "36,6"}}), false},
        {"a temperature that is not a number", rows({{"01.02.2007", "1", "  , "}}), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CycleTable t;
        // A seeded cell and count show whether a failing call wrote anything before it threw.
        t(1, 0, 0) = QStringLiteral("earlier");
        int count = 5;
        try {
            prepareResults(c.diary, 1, t, count);
            // Only the 100-day case may return normally; a return in any other case fails this
            // check.
            EXPECT_STREQ(c.name, "a cycle of 100 days");
            EXPECT_EQ(t(1, 0, 0), QStringLiteral("100"));
            continue;
        } catch (const Refused& e) {
            EXPECT_TRUE(c.refused);
            EXPECT_TRUE(e.message().startsWith(QStringLiteral("Дневник не помещается")));
        } catch (const ConversionError&) {
            // An impossible date such as 31 February, or a temperature with no digits, raises
            // ConversionError rather than Refused.
            EXPECT_FALSE(c.refused);
        }
        EXPECT_EQ(t(1, 0, 0), QStringLiteral("earlier")) << "nothing is half-filled";
        EXPECT_EQ(count, 5);
    }
}
