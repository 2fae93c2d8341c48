/*
 * Tests the daily backup copies in two ways: copiesToRemove's retention rule is checked against
 * lists of copy names, and DailyCopies is run over a temporary data folder. Each fixture test
 * writes the three data files with saveData and may plant older copies with putCopy. It then calls
 * afterSave for a given day and checks the copies folder, the optional DetailedError and what
 * copies() and overview() report. Passing the day in, rather than reading the clock, is what lets
 * each test pick today, tomorrow or the same day again.
 */
#include "backup/DailyCopies.h"

#include "BackupData.h"
#include "TempFolder.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QSet>
#include <functional>
#include <gtest/gtest.h>

using namespace luneta;
using namespace luneta::test;

namespace {

// The bare ISO date is the name the tests expect for the copy made on 2007-11-28.
const QString kToday = QStringLiteral("2007-11-28");

QDate day(const char* iso) {
    return QDate::fromString(QString::fromLatin1(iso), Qt::ISODate);
}

// A copy's name for each day from `from` to `to`.
QStringList days(const char* from, const char* to) {
    // Both ends are included, so days("2007-11-15", "2007-11-28") yields 14 names.
    QStringList names;
    for (QDate d = day(from); d <= day(to); d = d.addDays(1))
        names << d.toString(Qt::ISODate);
    return names;
}

// Removal order is not part of the contract, so results are compared as sets.
QSet<QString> setOf(const QStringList& names) {
    return QSet<QString>(names.begin(), names.end());
}

// The first day of each month from `from` to `to`.
QStringList firstDays(const char* from, const char* to) {
    // Steps with addMonths from a first of the month, so firstDays("2006-12-01", "2007-11-01")
    // yields 12 names.
    QStringList names;
    for (QDate d = day(from); d <= day(to); d = d.addMonths(1))
        names << d.toString(Qt::ISODate);
    return names;
}

// An unopenable or missing file gives an empty array, which compares unequal to any real file
// content.
QByteArray bytesOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// One retention scenario: what labels it in the failure trace, copies is the input and removed is
// the exact set expected back.
struct RetentionCase {
    const char* what;
    QStringList copies;
    QStringList removed;
};

} // namespace

TEST(CopiesToRemove, KeepsFourteenDaysAndAMonthlyCopyForAYear) {
    const QDate today = day("2007-11-28");
    // With today at 2007-11-28, this span holds copies both older than a year and within it.
    const QStringList aYearAndAHalf = days("2006-05-01", "2007-11-28");
    // Kept: the 14 latest days; for every month of the year the first copy within it.
    QStringList kept = days("2007-11-15", "2007-11-28");
    // 2006-11-29 is the first day still inside the year back from today, so it stands for November
    // 2006. Together with the 12 firsts from December to November and the 14 latest days, 27 names
    // are kept.
    kept << QStringLiteral("2006-11-29") << firstDays("2006-12-01", "2007-11-01");
    // Every other day of the span is expected to be removed.
    QStringList removedOfYear;
    for (const QString& name : aYearAndAHalf)
        if (!kept.contains(name))
            removedOfYear << name;

    // The latest fourteen count copies, not calendar days. In the far-apart case, the 14 newest
    // copies run from 2007-11-03 back to 2007-01-20, leaving 01-10 and 01-15. 01-10 is January's
    // first copy, so only 01-15 goes. In the twenty-day case, 11-09 is the month's earliest copy
    // and stays, while 11-10 to 11-14 go. A copy dated exactly a year back (2006-11-28) is already
    // out. Names with a time, a label or a number count as ordinary older copies, while malformed
    // dates, a zero number and future days are never touched.
    const RetentionCase cases[] = {
        {"under fourteen days: nothing goes", days("2007-11-20", "2007-11-28"), {}},
        {"twenty days: the oldest go but the month's first", days("2007-11-09", "2007-11-28"),
         days("2007-11-10", "2007-11-14")},
        {"a year and a half of days", aYearAndAHalf, removedOfYear},
        {"fourteen days with copies, however far apart",
         QStringList{"2007-01-10", "2007-01-15", "2007-01-20", "2007-02-03", "2007-02-04",
                     "2007-03-01", "2007-04-01", "2007-05-01", "2007-06-01", "2007-07-01",
                     "2007-08-01", "2007-09-01", "2007-10-01", "2007-11-01", "2007-11-02",
                     "2007-11-03"},
         QStringList{"2007-01-15"}},
        {"copies made before a restore or of a version that lost count with their day",
         QStringList{"2007-11-01", "2007-11-01 10-00-00", "2007-11-01 10-00-00 (2)",
                     "2007-11-02 09-00-00", "2007-11-02 09-30-00 другая версия (2)"} +
             days("2007-11-03", "2007-11-16"),
         QStringList{"2007-11-01 10-00-00", "2007-11-01 10-00-00 (2)", "2007-11-02 09-00-00",
                     "2007-11-02 09-30-00 другая версия (2)"}},
        {"older than a year, even the month's first",
         QStringList{"2006-10-01", "2006-11-28", "2006-11-29"} + days("2007-11-15", "2007-11-28"),
         QStringList{"2006-10-01", "2006-11-28"}},
        {"names the program does not make, and later days, stay",
         QStringList{"2005-01-01 копия", "2005-13-01", "2005-02-30", "2005-1-05", "Фото",
                     "2005-01-01 25-00-00", "2005-01-01 10-00-00 (0)", "2009-01-01"},
         {}},
    };
    for (const RetentionCase& c : cases) {
        SCOPED_TRACE(c.what);
        const QStringList removed = copiesToRemove(c.copies, today);
        EXPECT_EQ(setOf(removed), setOf(c.removed));
        // What was kept is kept again the next time.
        QStringList left = c.copies;
        // Removes the returned names from the input to simulate what the program leaves behind.
        for (const QString& name : removed)
            left.removeAll(name);
        // A second pass over the survivors must remove nothing, so the rule is stable from save to
        // save.
        EXPECT_EQ(copiesToRemove(left, today), QStringList());
    }
}

// dir is declared before copies so that the data folder exists before DailyCopies is built on its
// path.
class DailyCopiesTest : public ::testing::Test {
protected:
    QString copyPath(const QString& name) const { return QDir(copies.folder()).filePath(name); }
    // A copy as the program leaves it, of the data in the data folder now.
    void putCopy(const QString& name) const {
        // An ASSERT here only returns from putCopy; the calling test goes on.
        ASSERT_TRUE(QDir().mkpath(copyPath(name)));
        // Writes the data folder's current files as a finished copy, the same shape afterSave
        // produces.
        writeDataSet(readCurrentData(dir.path()), copyPath(name));
    }

    TempFolder dir;
    DailyCopies copies{dir.path()};
};

TEST_F(DailyCopiesTest, TheFirstSaveOfADayCopiesTheThreeFilesAndLaterSavesDoNot) {
    saveData(dir.path(), {"27.11.2007", "28.11.2007"}, QStringLiteral("простуда"));
    // std::nullopt means no warning to show; the first save of the day is expected to create the
    // dated folder.
    EXPECT_EQ(copies.afterSave(day("2007-11-28")), std::nullopt);
    const QString copy = copyPath(kToday);
    // Hidden files are listed too, so a stray work file left in the copy would also fail this
    // check.
    EXPECT_EQ(QDir(copy).entryList(QDir::Files | QDir::Hidden),
              (QStringList{"luneta.db", "profile.dat", "save.dat"}));
    // The two plain files must match byte for byte. The notes database is checked by reading it
    // back below instead.
    for (const char* file : {"profile.dat", "save.dat"})
        EXPECT_EQ(bytesOf(QDir(copy).filePath(QString::fromLatin1(file))),
                  dir.read(QString::fromLatin1(file)))
            << file;
    {
        // The notes come back from the copy as the program reads them.
        TempFolder scratch;
        // The copy is written into a scratch folder and read there as a data folder, so the check
        // covers what a restore would show.
        writeDataSet(readDataSet(copy), scratch.path());
        const ReadBack back = readBack(scratch.path());
        EXPECT_EQ(back.dates, (QStringList{"27.11.2007", "28.11.2007"}));
        EXPECT_EQ(back.firstNote, QStringLiteral("простуда"));
    }

    // The save.dat captured by the first copy of the day.
    const QByteArray morning = dir.read("save.dat");
    saveData(dir.path(), {"27.11.2007", "28.11.2007", "29.11.2007"});
    // A later save on the same day must neither refresh the copy nor add a second one.
    EXPECT_EQ(copies.afterSave(day("2007-11-28")), std::nullopt);
    EXPECT_EQ(bytesOf(QDir(copy).filePath("save.dat")), morning);
    EXPECT_EQ(copies.copies().size(), 1);

    // The next day gets its own copy, taken from the data as it is now, with the third date.
    EXPECT_EQ(copies.afterSave(day("2007-11-29")), std::nullopt);
    EXPECT_EQ(bytesOf(copyPath("2007-11-29") + "/save.dat"), dir.read("save.dat"));
}

TEST_F(DailyCopiesTest, AFailedCopyIsToldOnceADayAndRemovesNothing) {
    saveData(dir.path(), {"28.11.2007"});
    // Two weeks and more of older copies: a successful copy would remove one.
    for (const QString& name : days("2007-11-01", "2007-11-27"))
        putCopy(name);
    const QByteArray saved = dir.read("save.dat");
    // Moving the notes file away makes the copy fail while leaving the data itself readable.
    ASSERT_TRUE(QFile::rename(dir.file("luneta.db"), dir.file("notes-away.db")));

    const std::optional<DetailedError> failure = copies.afterSave(day("2007-11-28"));
    ASSERT_TRUE(failure);
    const QString warning = failure->message();
    EXPECT_TRUE(warning.startsWith(QStringLiteral(
        "Данные сохранены, но резервную копию за сегодня сделать не удалось: Нет файла «")))
        << warning.toStdString();
    EXPECT_TRUE(
        warning.endsWith(QStringLiteral("Программа попробует снова при следующем сохранении.")));
    // A second save on the same failed day returns no error, so the warning is shown only once
    // that day.
    EXPECT_EQ(copies.afterSave(day("2007-11-28")), std::nullopt);
    // Nothing is removed after a failure; all 27 older copies stay.
    EXPECT_EQ(copies.copies().size(), 27);
    EXPECT_FALSE(QDir(copies.folder()).exists(kToday));
    // Hidden entries are listed, so this also proves no half-made work folder was left behind.
    EXPECT_EQ(
        QDir(copies.folder()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
        days("2007-11-01", "2007-11-27"));
    // A failed copy does not touch the data folder.
    EXPECT_EQ(dir.read("save.dat"), saved);

    // Once it can, the next save makes the copy, and only then do old copies go.
    ASSERT_TRUE(QFile::rename(dir.file("notes-away.db"), dir.file("luneta.db")));
    // Still the same day: the earlier failure does not stop a retry once the file is back.
    EXPECT_EQ(copies.afterSave(day("2007-11-28")), std::nullopt);
    EXPECT_TRUE(QDir(copies.folder()).exists(kToday));
    // 15 = the 14 days 11-15 to 11-28 plus 11-01 as November's first copy; 11-02 to 11-14 are
    // removed.
    EXPECT_EQ(copies.copies().size(), 15);
}

TEST_F(DailyCopiesTest, AFailedCopyNamesItsCauseInRussianWithSQLitesWordsInTheDetails) {
    saveData(dir.path(), {"28.11.2007"});
    const QByteArray notes = dir.read("luneta.db");
    const QString path = QDir::toNativeSeparators(dir.file("luneta.db"));
    const struct {
        const char* what;
        std::function<void()> damage;
        QString cause;
        const char* details;
    } cases[] = {
        {"a header cleared",
         [&] { dir.write("luneta.db", QByteArray(100, '\0') + notes.mid(100)); },
         QStringLiteral(
             "Не удалось скопировать файл «%1»: файл повреждён (это не файл базы данных)")
             .arg(path),
         "file is not a database"},
        {"a folder in its place",
         [&] {
             // The notes file is swapped for a folder of the same name, so opening it fails with
             // an I/O error.
             ASSERT_TRUE(QFile::remove(dir.file("luneta.db")));
             ASSERT_TRUE(QDir(dir.path()).mkdir("luneta.db"));
         },
         QStringLiteral("Не удалось открыть файл «%1»: на месте файла «%1» находится папка")
             .arg(path),
         "disk I/O error"},
    };
    // Today moves one day per case below. Otherwise the second case's failure would be suppressed
    // as already told that day.
    QDate today = day("2007-11-28");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Damage builds on the previous case's damage; the folder case removes whatever the first
        // case left.
        c.damage();
        const std::optional<DetailedError> failure = copies.afterSave(today);
        ASSERT_TRUE(failure);
        EXPECT_EQ(failure->message(),
                  QStringLiteral("Данные сохранены, но резервную копию за сегодня сделать не "
                                 "удалось: %1. Программа попробует снова при следующем "
                                 "сохранении.")
                      .arg(c.cause))
            << failure->message().toStdString();
        // The details carry the database library's own English wording, while the message stays in
        // Russian.
        EXPECT_EQ(failure->details(), QString::fromUtf8(c.details))
            << failure->details().toStdString();
        today = today.addDays(1);
    }
}

// A copy or a removal killed on the way leaves its work in a hidden folder of the copies folder,
// never a dated copy with a file missing, and never her notes in the system's temporary folder.
TEST_F(DailyCopiesTest, WhatAKilledCopyLeftGoesAtTheNextCopy) {
    saveData(dir.path(), {"28.11.2007"});
    const QDir folder(copies.folder());
    // A hidden work folder with a full data set, as a copy killed midway would leave it.
    ASSERT_TRUE(folder.mkpath(".в работе-AbC123"));
    writeDataSet(readCurrentData(dir.path()), folder.filePath(".в работе-AbC123"));
    // A second work folder holding a subfolder, which counts as more than the program's own files.
    ASSERT_TRUE(folder.mkpath(".в работе-XyZ789/её папка"));
    for (const QString& name : days("2007-11-01", "2007-11-27"))
        putCopy(name);
    // A temporary folder of the test's own, which nothing else running writes into.
    TempFolder temporary;
    // The environment is saved and restored by the guard, so later tests see the same TMPDIR as
    // before.
    const QByteArray systemTemporary = qgetenv("TMPDIR");
    const auto restore = qScopeGuard([&] {
        if (systemTemporary.isNull())
            qunsetenv("TMPDIR");
        else
            qputenv("TMPDIR", systemTemporary);
    });
    qputenv("TMPDIR", QFile::encodeName(temporary.path()));
    // Makes sure Qt's temporary folder really moved, or the emptiness check at the end would prove
    // nothing.
    ASSERT_EQ(QDir::tempPath(), temporary.path());

    EXPECT_EQ(copies.afterSave(day("2007-11-28")), std::nullopt);
    // The plain work folder is cleared and the nested one stays. The 27 old copies shrink to 11-01
    // plus 11-15 to 11-28, with today's copy added.
    EXPECT_EQ(folder.entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList({".в работе-XyZ789", "2007-11-01"}) + days("2007-11-15", "2007-11-28"))
        << "a folder that holds more than files stays";
    // The copy and cleanup left nothing in the temporary folder.
    EXPECT_EQ(
        QDir(temporary.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
        QStringList());
}

TEST_F(DailyCopiesTest, OnlyTheProgramsOwnCopiesAreEverRemoved) {
    saveData(dir.path(), {"28.11.2007"});
    for (const QString& name : days("2007-10-10", "2007-11-27"))
        putCopy(name);
    // A dated folder she put something of her own in, one that is not a folder, a folder of
    // another name, and a link to a folder outside.
    TempFolder outside;
    outside.write("keep.txt", "mine");
    // Opening for writing creates an empty file, enough to make 2007-10-12 hold a foreign file.
    QFile(copyPath("2007-10-12") + "/photo.jpg").open(QIODevice::WriteOnly);
    ASSERT_TRUE(QDir().mkpath(copyPath("2007-10-13/inner")));
    ASSERT_TRUE(QDir(copyPath("2007-10-14")).removeRecursively());
    // The dated name now belongs to a plain file instead of a folder.
    QFile(copyPath("2007-10-14")).open(QIODevice::WriteOnly);
    ASSERT_TRUE(QDir().mkpath(copyPath("Старое")));
    ASSERT_TRUE(QDir(copyPath("2007-10-15")).removeRecursively());
    // Dated names turned into links to a folder outside the copies folder.
    ASSERT_TRUE(QFile::link(outside.path(), copyPath("2007-10-15")));
    ASSERT_TRUE(QDir(copyPath("2007-10-16")).removeRecursively());
    ASSERT_TRUE(QFile::link(outside.path(), copyPath("2007-10-16")));

    EXPECT_EQ(copies.afterSave(day("2007-11-28")), std::nullopt);
    QStringList left =
        QDir(copies.folder()).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot);
    // 2007-10-10 stays as October's first copy, and each altered dated entry stays too. The
    // unaltered October days after 10-16 and November 02 to 14 are removed.
    QStringList expected{"2007-10-10", "2007-10-12", "2007-10-13", "2007-10-14",
                         "2007-10-15", "2007-10-16", "Старое"};
    expected << days("2007-11-01", "2007-11-01") << days("2007-11-15", "2007-11-28");
    left.sort();
    expected.sort();
    EXPECT_EQ(left, expected);
    // Removal does not follow a link into the folder it points to.
    EXPECT_EQ(outside.read("keep.txt"), "mine");
    EXPECT_TRUE(QFile::exists(copyPath("2007-10-12") + "/photo.jpg"));
}

TEST_F(DailyCopiesTest, TheListShowsEachCopysProfilesAndRowsLatestFirst) {
    saveData(dir.path(), {"26.11.2007"});
    putCopy("2007-11-26");
    saveData(dir.path(), {"26.11.2007", "27.11.2007", "28.11.2007"});
    putCopy("2007-11-28");
    putCopy("2007-11-28 10-00-00");
    putCopy("2007-11-28 11-00-00 несохранённые изменения");
    // Cutting profile.dat to 100 bytes makes the 2007-11-26 copy unreadable for overview.
    QFile::resize(copyPath("2007-11-26") + "/profile.dat", 100);

    QStringList names;
    for (const BackupCopy& copy : copies.copies())
        names << copy.name;
    // Latest first, and on the same day the timed copies come before the plain dated one.
    EXPECT_EQ(names, (QStringList{"2007-11-28 11-00-00 несохранённые изменения",
                                  "2007-11-28 10-00-00", "2007-11-28", "2007-11-26"}));
    // The label is the text after the time in the name; a name with only a time has an empty
    // label.
    EXPECT_EQ(copies.copies()[0].label, QStringLiteral("несохранённые изменения"));
    EXPECT_EQ(copies.copies()[1].time, QTime(10, 0));
    EXPECT_EQ(copies.copies()[1].label, QString());

    // overview takes a copy name and a profile name. The three dates saved before this copy give 3
    // rows in one profile.
    const CopyOverview latest = copies.overview("2007-11-28", "default");
    EXPECT_TRUE(latest.readable);
    EXPECT_EQ(latest.profiles, 1);
    EXPECT_EQ(latest.rows, 3);
    // A profile the copy does not hold reports -1 rows.
    EXPECT_EQ(copies.overview("2007-11-28", "Другая").rows, -1);
    EXPECT_FALSE(copies.overview("2007-11-26", "default").readable);
}
