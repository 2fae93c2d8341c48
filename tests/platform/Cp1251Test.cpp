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
