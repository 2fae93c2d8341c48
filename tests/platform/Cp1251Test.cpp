#include "platform/Cp1251.h"

#include <QStringDecoder>
#include <QStringEncoder>
#include <gtest/gtest.h>

using namespace luneta;

TEST(Cp1251, AgreesWithIcuOnAllBytes) {
    QStringDecoder icu("windows-1251");
    ASSERT_TRUE(icu.isValid()) << "Qt was built without ICU";
    for (int b = 0; b < 256; ++b) {
        const char byte = static_cast<char>(b);
        const QString ours = fromCp1251(&byte, 1);
        const QString theirs = icu.decode(QByteArray(1, byte));
        if (b == 0x98) {
            // Unassigned in the code page: converters differ; ours keeps the byte through.
            EXPECT_EQ(toCp1251(ours), QByteArray(1, byte));
            continue;
        }
        EXPECT_EQ(ours, theirs) << "byte " << b;
        EXPECT_EQ(toCp1251(ours), QByteArray(1, byte)) << "byte " << b;
    }
}

TEST(Cp1251, CharactersOutsideTheCodePageBecomeQuestionMarks) {
    EXPECT_EQ(toCp1251(QStringLiteral("Ёж ∑ 日 ä")), QByteArray("\xA8\xE6 ? ? ?"));
    EXPECT_EQ(fromCp1251(QByteArray("\xC4\xE0\xF2\xE0")), QStringLiteral("Дата"));
}

TEST(Cp1251, MarkupWritesCharactersOutsideTheCodePageAsReferences) {
    const struct {
        QString text;
        QByteArray bytes;
    } cases[] = {
        {QStringLiteral("Ёж и море"), "\xA8\xE6 \xE8 \xEC\xEE\xF0\xE5"},
        {QString::fromUcs4(U"море \U0001F30A!"), "\xEC\xEE\xF0\xE5 &#127754;!"},
        {QStringLiteral("∑ 日 ä"), "&#8721; &#26085; &#228;"},
        {QString::fromUcs4(U"\U0001F469\u200D\U0001F52C"), "&#128105;&#8205;&#128300;"},
        // Half of a pair, at the end and before an ordinary character.
        {QString(QChar(0xD83C)), "?"},
        {QString(QChar(0xDF0A)) + QLatin1Char('x'), "?x"},
        {QString(QChar(0xD83C)) + QChar(0xD83C) + QChar(0xDF0A), "?&#127754;"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(toCp1251WithReferences(c.text), c.bytes) << c.text.toStdString();
    // The data files keep a '?' for each UTF-16 unit outside the code page.
    EXPECT_EQ(toCp1251(QString::fromUcs4(U"\U0001F30A")), QByteArray("??"));
}
