/*
 * Checks the text and number conversions both ways: day numbers against dates, dates and times in
 * dotted day-month-year form, Russian counts with the noun agreeing, and whole and decimal-comma
 * numbers. Every bad input must throw ConversionError rather than give a value.
 */
#include "platform/Conversions.h"
#include "platform/Errors.h"

#include <gtest/gtest.h>

using namespace luneta;

TEST(Conversions, DayNumbers) {
    struct Case {
        QDate date;
        int day;
    };
    // Day 1 is 1 January of year 1, so the numbers count days inclusively from there.
    const Case cases[] = {
        {QDate(1, 1, 1), 1},
        {QDate(1899, 12, 30), 693594},
        {QDate(2007, 10, 1), 732950},
        {QDate(2000, 3, 1), 730180},
    };
    // Each case is checked in both directions, so dayNumber and dateOfDay must be exact inverses.
    for (const Case& c : cases) {
        EXPECT_EQ(dayNumber(c.date), c.day) << c.date.toString().toStdString();
        EXPECT_EQ(dateOfDay(c.day), c.date);
    }
}

TEST(Conversions, DateTexts) {
    EXPECT_EQ(dateText(QDate(2007, 9, 1)), QStringLiteral("01.09.2007"));
    EXPECT_EQ(dateText(QDate(999, 1, 2)), QStringLiteral("02.01.0999"));
    // Day and month may have one digit and leading spaces are skipped, but the year must have four
    // digits, and year 0000 is rejected.
    EXPECT_EQ(parseDate(QStringLiteral("01.09.2007")), QDate(2007, 9, 1));
    EXPECT_EQ(parseDate(QStringLiteral("1.9.2007")), QDate(2007, 9, 1));
    EXPECT_EQ(parseDate(QStringLiteral(" 1.09.2007")), QDate(2007, 9, 1));
    EXPECT_EQ(parseDate(QStringLiteral("31.12.9999")), QDate(9999, 12, 31));
    for (const char* bad : {"", "  .  .    ", "31.02.2007", "01-09-2007", "01.09.07", "32.01.2007",
                            "01.09.2007x", "01.13.2007", "00.09.2007", "01.09.0000", "0a.09.2007"})
        EXPECT_THROW(parseDate(QString::fromUtf8(bad)), ConversionError) << bad;
}

// The noun takes the first form after 1 and the second after 2–4, except when the last two digits
// are 11–14; so 21 gives "день", 111 gives "дней" and 102 gives "дня".
TEST(Conversions, CountsAgreeWithTheirNoun) {
    const struct {
        int n;
        const char* text;
    } cases[] = {{0, "0 дней"},     {1, "1 день"},     {2, "2 дня"},    {4, "4 дня"},
                 {5, "5 дней"},     {11, "11 дней"},   {12, "12 дней"}, {14, "14 дней"},
                 {21, "21 день"},   {22, "22 дня"},    {25, "25 дней"}, {111, "111 дней"},
                 {112, "112 дней"}, {101, "101 день"}, {102, "102 дня"}};
    for (const auto& c : cases)
        EXPECT_EQ(
            countText(c.n, QStringLiteral("день"), QStringLiteral("дня"), QStringLiteral("дней")),
            QString::fromUtf8(c.text));
}

TEST(Conversions, WholeNumbers) {
    EXPECT_EQ(parseInt(QStringLiteral("28")), 28);
    EXPECT_EQ(parseInt(QStringLiteral(" 007 ")), 7);
    EXPECT_EQ(parseInt(QStringLiteral("-3")), -3);
    // "99999999999" must throw because it does not fit in an int, not because it wraps.
    for (const char* bad : {"", "2 8", "28a", "2,5", "99999999999"})
        EXPECT_THROW(parseInt(QString::fromUtf8(bad)), ConversionError) << bad;
}

TEST(Conversions, FloatsUseTheDecimalComma) {
    const struct {
        const char* text;
        double value;
    } read[] = {{"36,6", 36.6}, {" 36,6 ", 36.6}, {"-0,25", -0.25}, {",5", 0.5},     {"5,", 5},
                {"+7", 7},      {"1E-6", 1e-6},   {"1e15", 1e15},   {"36,65", 36.65}};
    for (const auto& c : read)
        EXPECT_EQ(parseFloat(QString::fromUtf8(c.text)), c.value) << c.text;
    // A decimal point is rejected, as is an exponent with no digits or one that overflows, such as
    // "1e999".
    for (const char* bad :
         {"36.6", "  , ", "", ",", "+", "3 6", "1e", "1e+", "36,6x", "3Ж", "--1", "1e999"})
        EXPECT_THROW(parseFloat(QString::fromUtf8(bad)), ConversionError) << bad;

    struct Case {
        double value;
        const char* text;
    };
    const Case cases[] = {
        {36.6, "36,6"},
        {(36.6 + 36.7 + 36.9) / 3, "36,7333333333333"},
        {36.55 + 0.1, "36,65"},
        {0.1 + 0.2, "0,3"},
        {37, "37"},
        {-0.25, "-0,25"},
        {0.0001, "0,0001"},
        {0.00001, "0,00001"},
        {0.000001, "1E-6"},
        {1e15, "1E15"},
        {123456789012345.0, "123456789012345"},
        {0, "0"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(floatText(c.value), QString::fromUtf8(c.text)) << c.text;
}

TEST(Conversions, Times) {
    EXPECT_EQ(parseTime(QStringLiteral("09:00:00")), QTime(9, 0, 0));
    EXPECT_EQ(parseTime(QStringLiteral("23:59:01")), QTime(23, 59, 1));
    EXPECT_EQ(parseTime(QStringLiteral("9:05")), QTime(9, 5));
    // Seconds are optional, but a space inside a field, hour 24 or minute 60 must throw.
    for (const char* bad : {"  :  :00", "24:00:00", "12:60:00", "12: 5:00", ""})
        EXPECT_THROW(parseTime(QString::fromUtf8(bad)), ConversionError) << bad;
}
