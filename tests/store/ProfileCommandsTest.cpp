/*
 * Tests the profile commands on a Store. newProfileFault checks a name before it is added,
 * appendProfile adds it and shows it, and removeProfile deletes a profile and returns a Removal
 * that undoRemoval uses to restore it. The ProfileTable fixture rebuilds four profiles before each
 * test and each looped case. Profile k holds k dated rows and reminder time 06:0k, so a moved or
 * cleared record can be identified by its content.
 */
#include "store/ProfileCommands.h"
#include "store/Store.h"

#include <QList>
#include <QStringList>
#include <gtest/gtest.h>

using namespace luneta;

namespace {

// Profiles "default", "A", "B", "C", each with a diary of k rows and its own reminder time.
class ProfileTable : public ::testing::Test {
protected:
    void SetUp() override { reset(); }

    void reset() {
        // clearAll comes first so that reset can run again inside a looped test with nothing left
        // from the previous case.
        store.clearAll();
        store.startNewList();
        // startNewList gives profile 1, "default". Three appends bring Count to 4, with A, B and C
        // at 2 to 4.
        for (const char* name : {"A", "B", "C"})
            appendProfile(store.ProfileList, QString::fromLatin1(name));
        for (int k = 1; k <= 4; ++k) {
            TProfile& p = store.Profiles(k);
            p.Name.assign(QStringLiteral("имя %1").arg(k));
            p.CycleLong = 26 + k;
            p.MeasTime.assign(QStringLiteral("07:0%1").arg(k));
            p.DataCount = k;
            for (int j = 1; j <= k; ++j)
                p.slot(j).Date.assign(QStringLiteral("0%1.11.2007").arg(j));
            p.MesCount = 1;
            p.MesDates[0].assign(QStringLiteral("01.11.2007"));
            p.RemindOn = 1;
            p.RemindTime.assign(QStringLiteral("06:0%1").arg(k));
        }
    }

    void show(int k) {
        store.ProfileList.CurrentIndex = k;
        // CurrentName is kept equal to the name at CurrentIndex, as appendProfile keeps it for a
        // new profile.
        store.ProfileList.CurrentName = store.ProfileList.name(k);
    }

    QStringList names() const {
        QStringList result;
        for (int k = 1; k <= store.ProfileList.Count; ++k)
            result << store.ProfileList.name(k).text();
        return result;
    }

    // The raw bytes of all kMaxProfiles records followed by the list. An undo is checked to the
    // byte, including unused records and bytes past each string's length.
    QByteArray bytes() const {
        return QByteArray(reinterpret_cast<const char*>(store.records()),
                          static_cast<qsizetype>(sizeof(TProfile)) * kMaxProfiles) +
               QByteArray(reinterpret_cast<const char*>(&store.ProfileList),
                          sizeof store.ProfileList);
    }

    Store store;
};

} // namespace

TEST_F(ProfileTable, NewNamesAreCheckedAsTheyWouldBeStored) {
    const QString empty = QStringLiteral("Невведено имя профиля");
    const QString tooLong = QStringLiteral("Слишком длинное имя профиля");
    const QString exists = QStringLiteral("Такой профиль уже существует");
    const QString control = QStringLiteral(
        "Имя профиля не может содержать управляющие символы (перевод строки, табуляцию и т. п.).");
    // Renaming C to C? gives the out-of-code-page case below a stored name to collide with.
    store.ProfileList.name(4).assign(QStringLiteral("C?"));
    const struct {
        QString name;
        QString fault;
    } cases[] = {
        {QString(), empty},
        {QString(30, QChar(u'Ж')), QString()},
        {QString(31, QChar(u'Ж')), tooLong},
        {QStringLiteral("A"), exists},
        {QStringLiteral("default"), exists},
        {QStringLiteral("a"), QString()},  // case counts
        {QStringLiteral(" A"), QString()}, // and so do blanks
        {QStringLiteral("Default"), QString()},
        // A character outside the code page is stored as '?': that name is taken.
        {QStringLiteral("C\u263A"), exists},
        // Pasted control characters would be stored raw in the profile list.
        {QStringLiteral("Оля\nМаша"), control},
        {QStringLiteral("Оля\t"), control},
        {QStringLiteral("\x1b[31mОля"), control},
        {QStringLiteral("Оля") + QChar(0) + QStringLiteral("x"), control},
        {QStringLiteral("Оля\x7f"), control},
        {QString(31, QChar(u'\a')), control}, // said before the length
    };
    // An empty fault string means the name is accepted. Comparisons are exact, and the length
    // limit is 30 characters.
    for (const auto& c : cases)
        EXPECT_EQ(newProfileFault(store.ProfileList, c.name), c.fault) << c.name.toStdString();
}

TEST_F(ProfileTable, HundredProfilesAreTheMost) {
    const QString full = QStringLiteral("Создано уже 100 профилей, больше создать нельзя. Удалите "
                                        "ненужный профиль, чтобы создать новый.");
    // Adding 5 to 99 brings the count to 99, so "100" is still accepted, and after it the list is
    // full.
    for (int k = 5; k <= 99; ++k)
        appendProfile(store.ProfileList, QString::number(k));
    EXPECT_EQ(newProfileFault(store.ProfileList, QStringLiteral("100")), QString());
    appendProfile(store.ProfileList, QStringLiteral("100"));
    EXPECT_EQ(newProfileFault(store.ProfileList, QStringLiteral("101")), full);
    // Even on a full list the empty-name fault is reported, so the name is checked before the
    // count.
    EXPECT_EQ(newProfileFault(store.ProfileList, QString()),
              QStringLiteral("Невведено имя профиля"));
}

TEST_F(ProfileTable, AppendShowsTheNewProfileLast) {
    appendProfile(store.ProfileList, QStringLiteral("Оля"));
    EXPECT_EQ(store.ProfileList.Count, 5);
    EXPECT_EQ(store.ProfileList.CurrentIndex, 5);
    EXPECT_EQ(store.ProfileList.CurrentName.text(), QStringLiteral("Оля"));
    EXPECT_EQ(store.ProfileList.name(5).text(), QStringLiteral("Оля"));
}

TEST_F(ProfileTable, RemovalMovesLaterProfilesDownAndEmptiesTheFreedPlace) {
    const struct {
        const char* name;
        int removed;
        int shown;
        QStringList names;
        int shownAfter;
        QString shownName;
    } cases[] = {
        {"the one before the shown one", 3, 4, {"default", "A", "C"}, 3, "C"},
        {"two before the shown one", 2, 4, {"default", "B", "C"}, 3, "C"},
        {"after the shown one", 3, 2, {"default", "A", "C"}, 2, "A"},
        {"the last", 4, 1, {"default", "A", "B"}, 1, "default"},
        {"the shown one", 3, 3, {"default", "A", "C"}, 1, "default"},
    };
    // Removing a profile before the shown one moves the shown index down by one, for example 4 to
    // 3. Removing one after it changes nothing. Removing the shown one shows profile 1, "default".
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        reset();
        show(c.shown);
        const QByteArray before = bytes();
        // Record k of the survivors, by where each was before.
        QList<QByteArray> survivors;
        // Survivors are copied in their old order, so survivor i must be found at place i after
        // the removal.
        for (int k = 1; k <= 4; ++k)
            if (k != c.removed)
                survivors << QByteArray(reinterpret_cast<const char*>(&store.Profiles(k)),
                                        sizeof(TProfile));

        const Removal removal = removeProfile(store, c.removed);

        EXPECT_EQ(names(), c.names);
        EXPECT_EQ(store.ProfileList.Count, 3);
        EXPECT_EQ(store.ProfileList.CurrentIndex, c.shownAfter);
        EXPECT_EQ(store.ProfileList.CurrentName.text(), c.shownName);
        for (int k = 1; k <= 3; ++k)
            EXPECT_EQ(
                QByteArray(reinterpret_cast<const char*>(&store.Profiles(k)), sizeof(TProfile)),
                survivors[k - 1])
                << "record " << k;
        // Count drops to 3, so place 4 is the freed one whichever profile was removed.
        const TProfile& freed = store.Profiles(4);
        EXPECT_TRUE(store.ProfileList.name(4).isEmpty());
        EXPECT_TRUE(freed.Name.isEmpty());
        EXPECT_TRUE(freed.MeasTime.isEmpty());
        EXPECT_EQ(freed.CycleLong, 0);
        EXPECT_EQ(freed.DataCount, 0);
        EXPECT_EQ(freed.MesCount, 0);
        EXPECT_TRUE(freed.slot(1).Date.isEmpty());
        EXPECT_EQ(freed.RemindTime.text(), QStringLiteral("06:04"))
            << "the freed place keeps the reminder of the profile that was last";

        undoRemoval(store, removal);
        // The undo must restore every byte, including the freed place's reminder, the names and
        // the shown index.
        EXPECT_EQ(bytes(), before) << "undone to the byte";
    }
}
