/*
 * Checks how DataFiles loads and saves the store's two binary files, the profile list profile.dat
 * and the diary records save.dat. listFile and saveFile build valid images by writing values at
 * the offsets in the test layout. Each test then damages, obstructs or half-finishes these images
 * and checks three things: the Store, any InOutError message, and the exact files left in the
 * folder. Together the tests cover a first start, records without a list, refused files kept as
 * backups, a save that fails, a save done through .new files and a data.commit mark, and a list
 * paired with records from another save.
 */
#include "store/DataFiles.h"

#include "platform/Errors.h"
#include "store/Store.h"

#include "FileBytes.h"
#include "FileSizeLimit.h"
#include "TempFolder.h"

#include <QMap>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <unistd.h>
#include <vector>

using namespace luneta;
using namespace luneta::test;
namespace L = luneta::test::layout;

namespace {

// Test text is written in UTF-8 and converted to the 1251 code page that the file bytes use. Byte
// comparisons against what DataFiles writes then match.
QByteArray cp(const char* utf8) {
    return toCp1251(QString::fromUtf8(utf8));
}

// A profile list naming `count` profiles, built from the offsets of the file.
FileBytes listFile(int count, int current) {
    // The list image has the fixed size kListSize. Names past `count` are never written.
    FileBytes f(L::kListSize);
    // The current name repeats the name this function gives profile `current` below. For example,
    // current 2 gives Профиль2, which the load test reads back as CurrentName.
    f.putString(L::kCurrentName,
                current == 1 ? cp("default") : cp("Профиль") + QByteArray::number(current));
    f.putInt(L::kCurrentIndex, current);
    f.putString(L::name(1), cp("default"));
    for (int k = 2; k <= count; ++k)
        f.putString(L::name(k), cp("Профиль") + QByteArray::number(k));
    f.putInt(L::kCount, count);
    return f;
}

// Records with a name, a cycle length, two dates and `rows` measurements each.
FileBytes saveFile(int count, int rows = 2) {
    // One kRecordSize block per profile, back to back, so record k starts at kRecordSize × (k −
    // 1).
    FileBytes f(L::kRecordSize * count);
    for (int k = 1; k <= count; ++k) {
        const qsizetype r = L::kRecordSize * (k - 1);
        f.putString(r + L::kName, cp("Анна ") + QByteArray::number(k));
        // 27 + k makes each record's cycle length identify its profile, so profile 2 reads back as
        // 29.
        f.putInt(r + L::kCycleLong, 27 + k);
        f.putString(r + L::kMeasTime, "07:30");
        f.putInt(r + L::kDataCount, rows);
        for (int j = 1; j <= rows; ++j) {
            const qsizetype s = r + L::slot(j);
            // Row j is dated day 10 + j of September with temperature 36,(j mod 10). Row 5
            // therefore reads 15.09.2007 and 36,5.
            f.putString(s + L::kDate, QByteArray::number(10 + j) + ".09.2007");
            f.putString(s + L::kTime, "07:30");
            f.putString(s + L::kCycleDay, QByteArray::number(j));
            f.putString(s + L::kTemp, "36," + QByteArray::number(j % 10));
        }
        f.putInt(r + L::kMesCount, 2);
        f.putString(r + L::mesDate(1), "01.09.2007");
        f.putString(r + L::mesDate(2), "29.09.2007");
        // RemindOn is written as a single byte, not through putInt. RemindBeep is never written,
        // so a load finds it empty.
        f.bytes[r + L::kRemindOn] = 1;
        f.putString(r + L::kRemindTime, "07:00");
        f.putString(r + L::kRemindMess, "mess");
    }
    return f;
}

} // namespace

// Three profiles, profile 2 current, five rows each, and 100 stray bytes after the last record:
// the load accepts a save file longer than its records need.
TEST(DataFiles, LoadsRecordsFromTheirOffsets) {
    TempFolder dir;
    dir.write("profile.dat", listFile(3, 2).bytes);
    dir.write("save.dat", saveFile(3, 5).bytes + QByteArray(100, 'x'));
    Store store;
    DataFiles files(dir.path());

    EXPECT_TRUE(files.load(store));
    EXPECT_EQ(store.ProfileList.Count, 3);
    EXPECT_EQ(store.CurrentProfile, 2);
    EXPECT_EQ(store.ProfileList.CurrentName.text(), QStringLiteral("Профиль2"));
    EXPECT_EQ(store.ProfileList.name(3).text(), QStringLiteral("Профиль3"));
    // Profiles(k) counts from 1, like the list's indices.
    const TProfile& p = store.Profiles(2);
    EXPECT_EQ(p.Name.text(), QStringLiteral("Анна 2"));
    EXPECT_EQ(p.CycleLong, 29);
    EXPECT_EQ(p.MeasTime.text(), QStringLiteral("07:30"));
    EXPECT_EQ(p.DataCount, 5);
    EXPECT_EQ(p.slot(5).Date.text(), QStringLiteral("15.09.2007"));
    EXPECT_EQ(p.slot(5).Temp.text(), QStringLiteral("36,5"));
    EXPECT_EQ(p.MesCount, 2);
    // MesDates is indexed from 0, so [1] is the second start date written by saveFile.
    EXPECT_EQ(p.MesDates[1].text(), QStringLiteral("29.09.2007"));
    EXPECT_EQ(p.RemindOn, 1);
    EXPECT_EQ(p.RemindTime.text(), QStringLiteral("07:00"));
    EXPECT_EQ(p.RemindMess.text(), QStringLiteral("mess"));
    EXPECT_TRUE(p.RemindBeep.isEmpty());
}

// A save writes exactly Count records, and three records make 445464 bytes, so kRecordSize is
// 148488. The list stays 3140 bytes whatever the count.
TEST(DataFiles, SaveWritesTheFileImages) {
    TempFolder dir;
    Store store;
    // startNewList supplies profile 1, "default". Names 2 and 3 and the count are set by hand.
    store.startNewList();
    for (int k = 2; k <= 3; ++k)
        store.ProfileList.name(k).assign(QStringLiteral("Профиль %1").arg(k));
    store.ProfileList.Count = 3;
    store.ProfileList.CurrentIndex = 3;
    store.ProfileList.CurrentName.assign(QStringLiteral("Профиль 3"));
    TProfile& p = store.Profiles(3);
    // 35 letters, five past the name's capacity of 30. The file holds only the first 30, one
    // code-page byte each, as the check below shows.
    p.Name.assign(QString(35, QChar(u'ж')));
    p.CycleLong = 28;
    p.MeasTime.assign(QStringLiteral("09:00"));
    p.DataCount = 1;
    p.slot(1).Date.assign(QStringLiteral("01.10.2007"));
    p.slot(1).Temp.assign(QStringLiteral("36,6"));
    p.MesCount = 1;
    p.MesDates[0].assign(QStringLiteral("01.09.2007"));
    p.RemindBeep.assign(QStringLiteral("beep"));

    DataFiles(dir.path()).save(store);

    const FileBytes list(dir.read("profile.dat"));
    const FileBytes save(dir.read("save.dat"));
    // ASSERT stops the test on a wrong size, because the offset reads below assume full images.
    ASSERT_EQ(list.bytes.size(), 3140);
    ASSERT_EQ(save.bytes.size(), 445464);
    EXPECT_EQ(list.getString(L::kCurrentName), cp("Профиль 3"));
    EXPECT_EQ(list.getInt(L::kCurrentIndex), 3);
    EXPECT_EQ(list.getString(L::name(1)), QByteArray("default"));
    EXPECT_EQ(list.getString(L::name(2)), cp("Профиль 2"));
    EXPECT_EQ(list.getInt(L::kCount), 3);
    const qsizetype r = 2 * L::kRecordSize;
    EXPECT_EQ(save.getString(r + L::kName), QByteArray(30, '\xE6'));
    EXPECT_EQ(save.getInt(r + L::kCycleLong), 28);
    EXPECT_EQ(save.getString(r + L::kMeasTime), QByteArray("09:00"));
    EXPECT_EQ(save.getInt(r + L::kDataCount), 1);
    EXPECT_EQ(save.getString(r + L::slot(1) + L::kDate), QByteArray("01.10.2007"));
    EXPECT_EQ(save.getString(r + L::slot(1) + L::kTemp), QByteArray("36,6"));
    EXPECT_EQ(save.getString(r + L::mesDate(1)), QByteArray("01.09.2007"));
    EXPECT_EQ(save.getInt(r + L::kMesCount), 1);
    // Nothing set RemindOn or RemindMess, so they are written as 0 and empty, while RemindBeep,
    // set above, is written as given.
    EXPECT_EQ(save.bytes[r + L::kRemindOn], 0);
    EXPECT_EQ(save.getString(r + L::kRemindBeep), QByteArray("beep"));
    EXPECT_EQ(save.getString(r + L::kRemindMess), QByteArray());
    // Records 1 and 2 were never filled, so their whole blocks are zero bytes.
    EXPECT_TRUE(save.bytes.left(2 * L::kRecordSize).count('\0') == 2 * L::kRecordSize);
}

// In an empty folder the load returns false and writes a one-profile default list. It writes no
// save.dat, and the store shows profile 1.
TEST(DataFiles, FirstStartWritesTheDefaultList) {
    TempFolder dir;
    Store store;
    EXPECT_FALSE(DataFiles(dir.path()).load(store));
    const FileBytes list(dir.read("profile.dat"));
    ASSERT_EQ(list.bytes.size(), 3140);
    EXPECT_EQ(list.getString(L::kCurrentName), QByteArray("default"));
    EXPECT_EQ(list.getInt(L::kCurrentIndex), 1);
    EXPECT_EQ(list.getString(L::name(1)), QByteArray("default"));
    EXPECT_EQ(list.getInt(L::kCount), 1);
    EXPECT_FALSE(dir.exists("save.dat"));
    EXPECT_EQ(store.CurrentProfile, 1);
}

// save.dat is present but profile.dat is not. The load returns false, moves save.dat to the first
// free backup name and writes a default list. Here save.dat.bak is taken, so the records go to
// save.dat.1.bak, and the older backup keeps its bytes.
TEST(DataFiles, DiariesWithoutAListAreKeptAside) {
    TempFolder dir;
    const QByteArray diaries = saveFile(2).bytes;
    dir.write("save.dat", diaries);
    dir.write("save.dat.bak", "an older backup");
    Store store;
    DataFiles files(dir.path());
    EXPECT_FALSE(files.load(store));
    EXPECT_FALSE(dir.exists("save.dat"));
    EXPECT_EQ(dir.read("save.dat.bak"), QByteArray("an older backup"));
    EXPECT_EQ(dir.read("save.dat.1.bak"), diaries);
    EXPECT_EQ(store.ProfileList.Count, 1);
    EXPECT_EQ(dir.read("profile.dat").size(), 3140);
    // The notice names every backup in the folder, the older one and the new one, separated by a
    // comma.
    EXPECT_TRUE(files.notice().contains(QStringLiteral("save.dat.bak, save.dat.1.bak")))
        << files.notice().toStdString();

    // Started again, the list is there: nothing more to say.
    EXPECT_FALSE(files.load(store));
    // notice() reflects only the latest load. The second load finds the profile.dat written by the
    // first, moves nothing and leaves the notice empty.
    EXPECT_TRUE(files.notice().isEmpty());
}

// Each case damages one field of an otherwise valid three-profile pair. The load must throw an
// InOutError naming the fault and the damage, and must leave both files byte for byte as written.
TEST(DataFiles, DamagedFilesAreRefusedAndLeftAlone) {
    struct Case {
        const char* name;
        std::function<void(FileBytes& list, FileBytes& save)> damage;
        const char* fault;
    };
    // Refused values shown: list sizes 3139 and 3141; counts 0 and 101; current index 0, or 4 with
    // count 3; a name length byte of 31; records one byte short of three; −1 or 367 rows; 51 start
    // dates; a temperature length of 101; a reminder length of 5, where the four-letter "mess" in
    // the same field loads. Records 2 and 3 are reached at kRecordSize and 2 × kRecordSize, and
    // messages count records from 1.
    const Case cases[] = {
        {"list too short", [](FileBytes& l, FileBytes&) { l.bytes.chop(1); }, "размер 3139 байт"},
        {"list too long", [](FileBytes& l, FileBytes&) { l.bytes.append('\0'); },
         "размер 3141 байт"},
        {"count 0", [](FileBytes& l, FileBytes&) { l.putInt(L::kCount, 0); }, "число профилей 0"},
        {"count 101", [](FileBytes& l, FileBytes&) { l.putInt(L::kCount, 101); },
         "число профилей 101"},
        {"index 0", [](FileBytes& l, FileBytes&) { l.putInt(L::kCurrentIndex, 0); },
         "номер текущего профиля 0"},
        {"index past count", [](FileBytes& l, FileBytes&) { l.putInt(L::kCurrentIndex, 4); },
         "номер текущего профиля 4"},
        {"name length", [](FileBytes& l, FileBytes&) { l.bytes[L::name(3)] = 31; },
         "имя профиля 3"},
        {"save too short", [](FileBytes&, FileBytes& s) { s.bytes.chop(1); },
         "меньше, чем нужно для 3"},
        {"rows -1", [](FileBytes&, FileBytes& s) { s.putInt(L::kRecordSize + L::kDataCount, -1); },
         "записи профиля 2 число измерений -1"},
        {"rows 367",
         [](FileBytes&, FileBytes& s) { s.putInt(2 * L::kRecordSize + L::kDataCount, 367); },
         "записи профиля 3 число измерений 367"},
        {"dates 51", [](FileBytes&, FileBytes& s) { s.putInt(L::kMesCount, 51); },
         "записи профиля 1 число дат начала месячных 51"},
        {"temp length",
         [](FileBytes&, FileBytes& s) { s.bytes[L::slot(2) + L::kTemp] = char(101); },
         "записи профиля 1 длина текста"},
        {"reminder length", [](FileBytes&, FileBytes& s) { s.bytes[L::kRemindMess] = 5; },
         "записи профиля 1 длина текста"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder dir;
        // List and records both describe three profiles, so only the damage can make the load
        // refuse.
        FileBytes list = listFile(3, 3), save = saveFile(3);
        c.damage(list, save);
        dir.write("profile.dat", list.bytes);
        dir.write("save.dat", save.bytes);
        Store store;
        DataFiles files(dir.path());
        // A load that returns normally is itself a failure here. Only the catch checks the
        // message.
        try {
            files.load(store);
            ADD_FAILURE() << "the load did not refuse";
        } catch (const InOutError& e) {
            EXPECT_TRUE(e.message().contains(QString::fromUtf8(c.fault)))
                << e.message().toStdString();
            EXPECT_TRUE(e.message().contains(QStringLiteral("повреждён")));
        }
        EXPECT_EQ(dir.read("profile.dat"), list.bytes);
        EXPECT_EQ(dir.read("save.dat"), save.bytes);
        // The program goes on as at a first start, and nothing of the refused files remains.
        EXPECT_EQ(store.ProfileList.Count, 1);
        EXPECT_EQ(store.CurrentProfile, 1);
        EXPECT_EQ(store.ProfileList.CurrentName.text(), QStringLiteral("default"));
        // The refused records leave nothing behind: profile 1 has no rows.
        EXPECT_EQ(store.Profiles(1).DataCount, 0);

        // The next save keeps the refused files as backups.
        files.save(store);
        // The next save moves the refused pair to free .bak names first, then writes the
        // one-profile pair it holds, so save.dat is a single record.
        EXPECT_EQ(dir.read("profile.dat.bak"), list.bytes);
        EXPECT_EQ(dir.read("save.dat.bak"), save.bytes);
        EXPECT_EQ(dir.read("save.dat").size(), L::kRecordSize);
    }
}

// The loaded pair has one profile. Raising Count to 3 makes the save need three records, 445464
// bytes, more than the 200000-byte limit held while `full` is in scope.
TEST(DataFiles, AFailedSaveLeavesBothFilesAsTheyWere) {
    TempFolder dir;
    dir.write("profile.dat", listFile(1, 1).bytes);
    dir.write("save.dat", saveFile(1).bytes);
    Store store;
    DataFiles files(dir.path());
    files.load(store);
    store.ProfileList.Count = 3;
    store.ProfileList.name(2).assign(QStringLiteral("b"));
    store.ProfileList.name(3).assign(QStringLiteral("c"));

    {
        const FileSizeLimit full(200000);
        // Without an active limit the save would succeed and the case would check nothing.
        ASSERT_TRUE(full.active());
        try {
            files.save(store);
            ADD_FAILURE() << "the save did not fail";
        } catch (const InOutError& e) {
            // The write stops short; the message gives the system's reason.
            EXPECT_TRUE(e.message().contains(QStringLiteral("больше допустимого размера")))
                << e.message().toStdString();
        }
    }

    // After the failure both old files keep their exact bytes, and only they remain in the folder,
    // so whatever the save had written was removed.
    EXPECT_EQ(dir.read("profile.dat"), listFile(1, 1).bytes);
    EXPECT_EQ(dir.read("save.dat"), saveFile(1).bytes);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 2) << "no temporary file is left";
}

namespace {

// Every entry of a folder: files with their bytes, folders marked as such.
QMap<QString, QByteArray> folderContent(const TempFolder& dir) {
    // Hidden entries are listed too, and folders are marked instead of read. A test can then
    // compare a whole folder before and after, including leftover .new files, commit marks and
    // obstacle folders.
    QMap<QString, QByteArray> content;
    const QDir folder(dir.path());
    for (const QFileInfo& entry :
         folder.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot))
        content[entry.fileName()] =
            entry.isDir() ? QByteArray("<folder>") : dir.read(entry.fileName());
    return content;
}

} // namespace

// Backups of a refused pair share one number: the first at which neither the list's nor the
// records' backup name holds a file or folder. In the third case, .bak is a folder for the list
// and .1.bak a file for the records, so both become .2.bak.
TEST(DataFiles, RefusedFilesAreKeptUnderFreeNames) {
    const QByteArray oldRecords = saveFile(3).bytes;
    struct Case {
        const char* name;
        QStringList folders;
        QMap<QString, QByteArray> files;
        const char* listBackup;
        const char* recordsBackup;
    };
    const Case cases[] = {
        {"no backups yet", {}, {}, "profile.dat.bak", "save.dat.bak"},
        {"older backups",
         {},
         {{"profile.dat.bak", "older list"}, {"save.dat.bak", "older diaries"}},
         "profile.dat.1.bak",
         "save.dat.1.bak"},
        {"a folder and a file in the way",
         {"profile.dat.bak"},
         {{"save.dat.1.bak", "older diaries"}},
         "profile.dat.2.bak",
         "save.dat.2.bak"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder dir;
        FileBytes damagedList = listFile(3, 3);
        // A count of 0 makes the load refuse the list, so the next save must back up both files.
        damagedList.putInt(L::kCount, 0);
        dir.write("profile.dat", damagedList.bytes);
        dir.write("save.dat", oldRecords);
        for (const QString& folder : c.folders)
            ASSERT_TRUE(QDir(dir.path()).mkdir(folder));
        for (auto it = c.files.begin(); it != c.files.end(); ++it)
            dir.write(it.key(), it.value());
        Store store;
        DataFiles files(dir.path());
        EXPECT_THROW(files.load(store), InOutError);

        files.save(store);

        EXPECT_EQ(dir.read(c.listBackup), damagedList.bytes);
        EXPECT_EQ(dir.read(c.recordsBackup), oldRecords);
        for (auto it = c.files.begin(); it != c.files.end(); ++it)
            EXPECT_EQ(dir.read(it.key()), it.value()) << "an older backup was replaced";
        for (const QString& folder : c.folders)
            EXPECT_TRUE(QFileInfo(dir.file(folder)).isDir());
        Store again;
        // The pair written after the backups loads normally, showing the default single profile.
        EXPECT_TRUE(DataFiles(dir.path()).load(again));
        EXPECT_EQ(again.ProfileList.Count, 1);
    }
}

TEST(DataFiles, AnInterruptedSaveLoadsTheOldOrTheNewPair) {
    // The pair before and after a save that deleted a profile: a mixed pair is refused.
    const QByteArray oldList = listFile(3, 3).bytes, oldRecords = saveFile(3).bytes;
    // The new list names two profiles and the new records hold two records of four rows, so
    // loading the new pair gives Count 2.
    const QByteArray newList = listFile(2, 2).bytes, newRecords = saveFile(2, 4).bytes;
    // What the folder holds when a save is killed at each of its steps.
    struct Case {
        const char* name;
        QMap<QString, QByteArray> files;
        bool loadsNew;
    };
    // The cases follow a save step by step: records into save.dat.new, the list into
    // profile.dat.new, the data.commit mark, then each .new file renamed over its old file.
    // Without the mark, the load discards the .new files and keeps the old pair. With the mark, it
    // finishes the renames.
    const Case cases[] = {
        {"new records half written",
         {{"profile.dat", oldList},
          {"save.dat", oldRecords},
          {"save.dat.new", newRecords.left(70000)}},
         false},
        {"both new files written, not yet committed",
         {{"profile.dat", oldList},
          {"save.dat", oldRecords},
          {"save.dat.new", newRecords},
          {"profile.dat.new", newList}},
         false},
        {"committed",
         {{"profile.dat", oldList},
          {"save.dat", oldRecords},
          {"save.dat.new", newRecords},
          {"profile.dat.new", newList},
          {"data.commit", ""}},
         true},
        {"new records in place",
         {{"profile.dat", oldList},
          {"save.dat", newRecords},
          {"profile.dat.new", newList},
          {"data.commit", ""}},
         true},
        {"both in place",
         {{"profile.dat", newList}, {"save.dat", newRecords}, {"data.commit", ""}},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder dir;
        for (auto it = c.files.begin(); it != c.files.end(); ++it)
            dir.write(it.key(), it.value());
        Store store;
        EXPECT_TRUE(DataFiles(dir.path()).load(store));
        EXPECT_EQ(store.ProfileList.Count, c.loadsNew ? 2 : 3);
        const QMap<QString, QByteArray> expected{
            {"profile.dat", c.loadsNew ? newList : oldList},
            {"save.dat", c.loadsNew ? newRecords : oldRecords}};
        // The expected map has just the two files, so any .new file or commit mark left after the
        // load fails the comparison. That includes the mark in "both in place".
        EXPECT_TRUE(folderContent(dir) == expected) << "a step of the save was left over";
    }
}

// A save that meets an obstacle throws an InOutError naming the cause and leaves the folder
// exactly as it found it: no backups, no .new files, no commit mark.
TEST(DataFiles, AFailedSaveNamesTheCauseAndMovesNothing) {
    const QByteArray oldRecords = saveFile(3).bytes;
    struct Case {
        const char* name;
        std::function<void(const TempFolder&)> obstacle;
        bool refusedFirst;
        const char* cause;
    };
    // Each obstacle made this way is a folder created under the given name in the test folder.
    const auto folderNamed = [](const char* name) {
        return [name](const TempFolder& dir) { ASSERT_TRUE(QDir(dir.path()).mkdir(name)); };
    };
    std::vector<Case> cases = {
        {"a folder in the way of the new records", folderNamed("save.dat.new"), false,
         "находится папка"},
        {"a folder in the way of the new list", folderNamed("profile.dat.new"), false,
         "находится папка"},
        {"a folder in the way of the new list, after a refused load",
         folderNamed("profile.dat.new"), true, "находится папка"},
        {"a folder named as the commit mark", folderNamed("data.commit"), false, "находится папка"},
    };
    if (geteuid() != 0) // the super-user writes into any folder
        cases.push_back({"a read-only folder",
                         [](const TempFolder& dir) {
                             // Owner read and search only, so no file can be created or renamed in
                             // the folder.
                             QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner);
                         },
                         false, "нет прав доступа"});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder dir;
        FileBytes list = listFile(3, 3);
        // With count 0 the load refuses the list, so this save would also have to back up the
        // refused pair. The unchanged folder afterwards shows that no backup remains.
        if (c.refusedFirst)
            list.putInt(L::kCount, 0);
        dir.write("profile.dat", list.bytes);
        dir.write("save.dat", oldRecords);
        Store store;
        DataFiles files(dir.path());
        if (c.refusedFirst) {
            EXPECT_THROW(files.load(store), InOutError);
        } else {
            EXPECT_TRUE(files.load(store));
            // Changing the count from 3 to 2 gives the save a pair that differs from the one on
            // disk.
            store.ProfileList.Count = 2;
        }
        c.obstacle(dir);
        const QMap<QString, QByteArray> before = folderContent(dir);

        try {
            files.save(store);
            ADD_FAILURE() << "the save did not fail";
        } catch (const InOutError& e) {
            EXPECT_TRUE(e.message().contains(QString::fromUtf8(c.cause)))
                << e.message().toStdString();
        }
        // Owner write rights are restored in every case before the folder is listed and compared.
        QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        EXPECT_TRUE(folderContent(dir) == before);
    }
}

// fromDifferentSaves reports whether save.dat holds records for exactly as many profiles as the
// list counts. A list of two with no records, one record, or one record plus 10 bytes differs, and
// so does a list of one with two records. A one-profile list with no save.dat is a first start and
// does not.
TEST(DataFiles, TellsAPairFromDifferentSaves) {
    struct Case {
        const char* what;
        QByteArray list;
        std::optional<QByteArray> records;
        bool different;
    } cases[] = {
        {"one save", listFile(2, 1).bytes, saveFile(2).bytes, false},
        {"a first start has no records", listFile(1, 1).bytes, std::nullopt, false},
        {"the records of a list of two not there yet", listFile(2, 1).bytes, std::nullopt, true},
        {"a list of two, one record", listFile(2, 1).bytes, saveFile(1).bytes, true},
        {"a list of one, two records", listFile(1, 1).bytes, saveFile(2).bytes, true},
        {"records cut short", listFile(2, 1).bytes, saveFile(2).bytes.left(L::kRecordSize + 10),
         true},
        // Damage is the load's to tell.
        {"a list that cannot be read", QByteArray(100, '\0'), saveFile(1).bytes, false},
    };
    for (const Case& c : cases) {
        TempFolder dir;
        dir.write(QStringLiteral("profile.dat"), c.list);
        if (c.records)
            dir.write(QStringLiteral("save.dat"), *c.records);
        EXPECT_EQ(DataFiles(dir.path()).fromDifferentSaves(), c.different) << c.what;
    }
}
