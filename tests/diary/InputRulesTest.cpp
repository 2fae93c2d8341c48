/*
 * Checks the rules for typed diary fields. `timeFault` and `temperatureFault` return an empty
 * string for an accepted masked value and a fixed message otherwise. `noteFault` caps a note's
 * length, and `cleanNote` removes control characters. `digitKeyPasses` filters key codes under
 * three `DigitKeys` modes, and each test loops over a case table, tagging failures with the input.
 */
#include "diary/InputRules.h"

#include <gtest/gtest.h>

using namespace luneta;

// Hour tens above 2 fail (30:00), and after a 2 the hour units above 3 fail (24:00). Minute tens
// above 5 fail (19:60). A blank in any digit place fails, including the all-blank mask.
TEST(InputRules, TimeChecksHourTensHourUnitsAfterTwoAndMinuteTens) {
    const QString bad = QStringLiteral("Неверный формат времени");
    const struct {
        const char* text;
        bool passes;
    } cases[] = {
        {"09:00", true},
        {"23:59", true},
        {"00:00", true},
        {"19:59", true},
        {"24:00", false},
        {"29:00", false},
        {"30:00", false},
        {"19:60", false},
        {"  :  ", false},
        {"2 :00", false},
        {"12: 0", false},
        // Half-typed times: a blank where a digit belongs.
        {"1 :30", false},
        {"12:3 ", false},
        {"12:  ", false},
        {"1 :3 ", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(timeFault(QString::fromLatin1(c.text)), c.passes ? QString() : bad) << c.text;
}

// Unlike time, the all-blank mask passes as an empty field, but any partial blank fails. The
// accepted range is 30,0 to 42,9, so 29,9 and 43,0 are rejected, and " 6,6" fails for its blank
// tens digit.
TEST(InputRules, TemperatureAcceptsThirtyToFortyTwoNine) {
    const QString bad = QStringLiteral("Неверный формат температуры");
    const struct {
        const char* text;
        bool passes;
    } cases[] = {
        {"  , ", true},
        {"36,6", true},
        {"30,0", true},
        {"42,9", true},
        {"39,9", true},
        {"43,0", false},
        {"29,9", false},
        {"44,0", false},
        {"4 , ", false},
        {" 6,6", false},
        // Half-typed values: a blank where a digit belongs.
        {"3 , ", false},
        {"36, ", false},
        {"3 ,6", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(temperatureFault(QString::fromLatin1(c.text)), c.passes ? QString() : bad)
            << c.text;
}

// 100 Cyrillic characters pass, so the limit counts characters rather than bytes. 99 letters plus
// CR LF make 101 and fail; 98 plus CR LF make 100 and pass.
TEST(InputRules, NoteOfMoreThanHundredCharactersCountingLineBreaksAsTwo) {
    const QString bad = QStringLiteral("Дополнительная информация больше 100 символов.");
    EXPECT_EQ(noteFault(QString(100, QChar(0x044F))), QString());
    EXPECT_EQ(noteFault(QString(101, QLatin1Char('a'))), bad);
    EXPECT_EQ(noteFault(QString(99, QLatin1Char('a')) + QStringLiteral("\r\n")), bad);
    EXPECT_EQ(noteFault(QString(98, QLatin1Char('a')) + QStringLiteral("\r\n")), QString());
}

TEST(InputRules, NotesKeepLineBreaksAndDropOtherControlCharacters) {
    EXPECT_EQ(cleanNote(QStringLiteral("жар\r\nи\tкашель")), QStringLiteral("жар\r\nикашель"));
    // Passing the length `sizeof pasted - 1` keeps the embedded NUL in the string. NUL, BEL, ESC
    // and DEL are dropped, while the printable "[1m" after ESC stays.
    const char pasted[] = "a\0b\x07"
                          "c\x1b[1md\x7f";
    EXPECT_EQ(cleanNote(QString::fromLatin1(pasted, sizeof pasted - 1)), QStringLiteral("abc[1md"));
    // `<` and `&` pass through unchanged, so the note is not escaped.
    EXPECT_EQ(cleanNote(QStringLiteral("t < 37 & насморк")), QStringLiteral("t < 37 & насморк"));
}

// '0' to '9', 6 and 8 pass in every mode. 13 passes in both WithEnter modes but not in
// WithoutEnter, and 189 passes only in TimeWithEnter. All other listed codes always fail.
TEST(InputRules, DigitKeyFilters) {
    const struct {
        int code;
        bool withEnter, time, withoutEnter;
    } cases[] = {
        {'0', true, true, true},     {'9', true, true, true},    {6, true, true, true},
        {8, true, true, true},       {13, true, true, false},    {189, false, true, false},
        {'a', false, false, false},  {',', false, false, false}, {':', false, false, false},
        {' ', false, false, false},  {'-', false, false, false}, {27, false, false, false},
        {0xE0, false, false, false}, {190, false, false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(digitKeyPasses(c.code, DigitKeys::WithEnter), c.withEnter) << c.code;
        EXPECT_EQ(digitKeyPasses(c.code, DigitKeys::TimeWithEnter), c.time) << c.code;
        EXPECT_EQ(digitKeyPasses(c.code, DigitKeys::WithoutEnter), c.withoutEnter) << c.code;
    }
}
