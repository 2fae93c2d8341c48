/*
 * Tests cycleDay, which numbers a day within its cycle counting from the latest start date not
 * after it, and rolls forward in steps of the set length only past the last start. It also tests
 * cycleLengthOf, which parses the length setting. Dates pass through parseDate and dayNumber
 * before each call.
 */
#include "diary/CycleDayRule.h"
#include "platform/Conversions.h"
#include "platform/Errors.h"

#include <gtest/gtest.h>

using namespace luneta;

namespace {

// Turns a dd.MM.yyyy text into the day number cycleDay works with.
int day(const char* date) {
    return dayNumber(parseDate(QString::fromLatin1(date)));
}

struct Case {
    const char* name;
    const char* date;
    int length;
    QList<const char*> starts;
    int expected;
};

} // namespace

TEST(CycleDayRule, CountsFromTheLatestStartAndRollsForwardOnlyAfterTheLast) {
    // Worked cases: 04.10.2007 with starts 01.09 and 05.10 is day 34, because a cycle runs to the
    // next start whatever the length; 01.09.2007 to 01.09.2027 spans 7305 days, hence 7305 mod 28
    // + 1; with no usable start, 01.10.2007 counts 23.
    const Case cases[] = {
        {"start day itself", "01.09.2007", 28, {"01.09.2007"}, 1},
        {"last day of the first cycle", "28.09.2007", 28, {"01.09.2007"}, 28},
        {"rolled into the second cycle", "29.09.2007", 28, {"01.09.2007"}, 1},
        {"last day of a computed cycle", "26.10.2007", 28, {"01.09.2007"}, 28},
        {"third cycle", "27.10.2007", 28, {"01.09.2007"}, 1},
        {"a cycle longer than the setting runs to the next start",
         "04.10.2007",
         28,
         {"01.09.2007", "05.10.2007"},
         34},
        {"long cycle, start dates out of order",
         "07.12.2026",
         28,
         {"10.12.2026", "09.11.2026"},
         29},
        {"after the last start the count rolls on",
         "05.11.2007",
         28,
         {"05.10.2007", "01.09.2007"},
         4},
        {"a later start resets", "05.10.2007", 28, {"01.09.2007", "05.10.2007"}, 1},
        {"unordered list", "10.10.2007", 28, {"05.10.2007", "01.09.2007", "20.12.2007"}, 6},
        {"only later dates: from day number 0", "01.10.2007", 28, {"02.10.2007"}, 23},
        {"empty list: from day number 0", "01.10.2007", 28, {}, 23},
        {"length 1", "17.03.2008", 1, {"01.09.2007"}, 1},
        {"many cycles later", "01.09.2027", 28, {"01.09.2007"}, 7305 % 28 + 1},
    };
    for (const Case& c : cases) {
        QList<int> starts;
        for (const char* s : c.starts)
            starts << day(s);
        // The start list is passed in the order given, so cycleDay itself must cope with unordered
        // starts.
        EXPECT_EQ(cycleDay(day(c.date), c.length, starts), c.expected) << c.name;
    }
}

// Zero and negative lengths throw Refused, while empty text or text that is not a single whole
// number throws ConversionError.
TEST(CycleDayRule, CycleLengthMustBeAWholeNumberOfAtLeastOne) {
    EXPECT_EQ(cycleLengthOf(QStringLiteral("28")), 28);
    EXPECT_EQ(cycleLengthOf(QStringLiteral("1")), 1);
    EXPECT_THROW(cycleLengthOf(QStringLiteral("0")), Refused);
    EXPECT_THROW(cycleLengthOf(QStringLiteral("-3")), Refused);
    EXPECT_THROW(cycleLengthOf(QString()), ConversionError);
    EXPECT_THROW(cycleLengthOf(QStringLiteral("2 8")), ConversionError);
}
