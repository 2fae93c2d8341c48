/*
 * Tests cycleDayChanges, which lists the rows whose stored cycle day differs from what the rule
 * counts. It also tests nextPeriod, which takes today, the length setting and the start dates and
 * gives today's cycle day, that cycle's start and the expected next period, with an
 * earliest–latest range when cycles vary. nextPeriodText turns a NextPeriod into one sentence.
 */
#include "diary/CycleForecast.h"
#include "platform/Conversions.h"

#include <gtest/gtest.h>

using namespace luneta;

namespace {

// The year defaults to 2007 to keep the cases short.
QDate d(int day, int month, int year = 2007) {
    return QDate(year, month, day);
}

} // namespace

TEST(CycleForecast, RowsCountedDifferentlyByTheStartDatesOfTheMoment) {
    const QStringList dates{"30.10.2007", "01.11.2007", "02.11.2007", "bad", "20.11.2007"};
    const QStringList days{"30", "1", "5", "7", "20"};
    const QList<int> starts{dayNumber(d(1, 11)), dayNumber(d(3, 10))};
    // The result uses 1-based row numbers: row 1 (30.10) is day 28 counted from 03.10 and row 3
    // (02.11) is day 2 counted from 01.11; row 2 already reads 1 and row 4 has no date.
    EXPECT_EQ(cycleDayChanges(dates, days, 28, starts),
              (QList<CycleDayChange>{{1, "28"}, {3, "2"}}))
        << "the unreadable row stays, the rows already right are not touched";
    EXPECT_EQ(cycleDayChanges({}, {}, 28, starts), QList<CycleDayChange>{});
}

TEST(CycleForecast, NextPeriodFromTheLastFinishedCycles) {
    const QDate today = d(10, 11);
    // Worked cases: a single start gives 01.11 + 28 = 29.11; gaps of 26, 33 and 28 days average
    // 29, giving 02.11 + 29 = 01.12 with a range of 02.11 + 26 to 02.11 + 33; 08.09 to 03.11 is 56
    // days, taken as two 28-day cycles, giving 01.12.
    const struct {
        const char* name;
        int length;
        QList<QDate> starts;
        int cycleDay;
        QDate expected, earliest, latest;
    } cases[] = {
        {"no start date: nothing to count from", 28, {}, 0, {}, {}, {}},
        {"only later start dates: nothing to count from yet", 28, {d(11, 11)}, 0, {}, {}, {}},
        {"one start date: the setting", 28, {d(1, 11)}, 10, d(29, 11), {}, {}},
        {"regular cycles of 30 days", 28, {d(3, 9), d(3, 10), d(2, 11)}, 9, d(2, 12), {}, {}},
        {"within two days: no range", 28, {d(4, 9), d(3, 10), d(2, 11)}, 9, d(2, 12), {}, {}},
        {"irregular: 26, 33 and 28 days",
         28,
         {d(7, 8), d(2, 9), d(5, 10), d(2, 11)},
         9,
         d(1, 12),
         d(28, 11),
         d(5, 12)},
        {"a gap of two cycles counted forward by the program",
         28,
         {d(8, 9), d(3, 11)},
         8,
         d(1, 12),
         {},
         {}},
        {"start dates after today are not cycles yet",
         28,
         {d(1, 11), d(20, 11)},
         10,
         d(29, 11),
         {},
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const NextPeriod next = nextPeriod(today, c.length, c.starts);
        EXPECT_EQ(next.todayCycleDay, c.cycleDay);
        // The cycle start is today moved back cycleDay − 1 days, and it is null when there is no
        // cycle day.
        EXPECT_EQ(next.cycleStart, c.cycleDay ? today.addDays(1 - c.cycleDay) : QDate());
        EXPECT_EQ(next.expected, c.expected);
        EXPECT_EQ(next.earliest, c.earliest);
        EXPECT_EQ(next.latest, c.latest);
    }
}

TEST(CycleForecast, OneQuietLine) {
    // The fields in order are today's cycle day, the expected date, earliest, latest and cycle
    // start; the range appears in the text only once both bounds are set.
    NextPeriod next{9, d(1, 12), {}, {}, d(2, 11)};
    EXPECT_EQ(nextPeriodText(next),
              QStringLiteral("Сегодня 9-й день цикла, следующие месячные около 01.12.2007."));
    next.earliest = d(28, 11);
    next.latest = d(5, 12);
    EXPECT_EQ(nextPeriodText(next), QStringLiteral("Сегодня 9-й день цикла, следующие месячные "
                                                   "около 01.12.2007 (28.11.2007 – 05.12.2007)."));
    // A default NextPeriod, with no cycle day, yields the prompt to add a start date.
    EXPECT_EQ(
        nextPeriodText(NextPeriod{}),
        QStringLiteral("Добавьте дату начала месячных в настройках, и здесь появится день цикла."));
}
