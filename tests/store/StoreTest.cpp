/*
 * Tests ShortString, a fixed-capacity text field with a separate length byte, and Store's profile
 * table: its empty start, its index range of 1 to 100, and ClearProfile.
 */
#include "store/Store.h"

#include <gtest/gtest.h>

using namespace luneta;

// assign keeps at most the capacity, so 35 or 40 characters become 30, and `length` always equals
// the size text() returns.
TEST(ShortString, CutsAtCapacity) {
    struct Case {
        QString value;
        QString stored;
    };
    const QString thirty = QString(30, QChar(u'Я'));
    const Case cases[] = {
        {QString(), QString()},
        {QStringLiteral("Мария"), QStringLiteral("Мария")},
        {thirty, thirty},
        {thirty + QStringLiteral("12345"), thirty},
        {QString(40, QLatin1Char('a')), QString(30, QLatin1Char('a'))},
    };
    for (const Case& c : cases) {
        ShortString<30> s{};
        s.assign(c.value);
        EXPECT_EQ(s.text(), c.stored);
        EXPECT_EQ(s.length, c.stored.size());
    }
}

// assign writes only the new characters and the length. "ab" over "01.09.2007" leaves "ab.09.2007"
// in the bytes, while text() shows "ab".
TEST(ShortString, KeepsOldBytesBeyondTheLength) {
    ShortString<10> s{};
    s.assign(QStringLiteral("01.09.2007"));
    s.assign(QStringLiteral("ab"));
    EXPECT_EQ(s.text(), QStringLiteral("ab"));
    EXPECT_EQ(QByteArray(s.chars, 10), QByteArray("ab.09.2007"));
}

// A length past capacity, 200 for 4, makes isValid false, and text() still stops at the four
// stored characters.
TEST(ShortString, NeverReadsPastItsField) {
    ShortString<4> s{};
    std::memcpy(s.chars, "mess", 4);
    s.length = 200;
    EXPECT_FALSE(s.isValid());
    EXPECT_EQ(s.text(), QStringLiteral("mess"));
}

TEST(Store, StartsEmpty) {
    Store store;
    EXPECT_EQ(store.ProfileList.Count, 0);
    EXPECT_EQ(store.CurrentProfile, 0);
    for (int k : {1, 50, 100}) {
        EXPECT_TRUE(store.Profiles(k).Name.isEmpty());
        EXPECT_EQ(store.Profiles(k).DataCount, 0);
        EXPECT_TRUE(store.ProfileList.name(k).isEmpty());
    }
    // Profiles counts from 1, so indices 0 and 101 throw std::out_of_range.
    EXPECT_THROW(store.Profiles(0), std::out_of_range);
    EXPECT_THROW(store.Profiles(101), std::out_of_range);
}

// ClearProfile blanks the name, cycle, dates and rows, but leaves RemindOn, RemindTime and
// RemindMess as they were.
TEST(Store, ClearProfileKeepsTheReminder) {
    Store store;
    TProfile& p = store.Profiles(3);
    p.Name.assign(QStringLiteral("Анна"));
    p.MeasTime.assign(QStringLiteral("07:30"));
    p.CycleLong = 30;
    p.MesCount = 1;
    p.MesDates[0].assign(QStringLiteral("01.09.2007"));
    p.DataCount = 2;
    p.slot(1).Date.assign(QStringLiteral("01.09.2007"));
    p.slot(2).Temp.assign(QStringLiteral("36,6"));
    p.RemindOn = 1;
    p.RemindTime.assign(QStringLiteral("07:00"));
    p.RemindMess.assign(QStringLiteral("mess"));

    store.ClearProfile(3);

    EXPECT_TRUE(p.Name.isEmpty());
    EXPECT_TRUE(p.MeasTime.isEmpty());
    EXPECT_EQ(p.CycleLong, 0);
    EXPECT_EQ(p.MesCount, 0);
    EXPECT_EQ(p.DataCount, 0);
    EXPECT_TRUE(p.slot(1).Date.isEmpty());
    EXPECT_TRUE(p.slot(2).Temp.isEmpty());
    EXPECT_EQ(p.RemindOn, 1);
    EXPECT_EQ(p.RemindTime.text(), QStringLiteral("07:00"));
    EXPECT_EQ(p.RemindMess.text(), QStringLiteral("mess"));
}
