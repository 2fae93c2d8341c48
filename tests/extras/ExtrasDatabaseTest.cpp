/*
 * Tests ExtrasDatabase, which keeps each profile's per-day notes, marks and observations in an
 * SQLite file inside a folder. A database is opened once; open returns a warning text that is
 * empty when the database is usable. Reads then return a profile's rows. A save is stage followed
 * by commit or rollback, and stage takes the profiles still listed plus the optional extras of the
 * shown profile. The tests cover refusing damaged, foreign, newer, locked or blocked files without
 * writing over them, moving a refused file aside at the next save, and updating an older schema in
 * place. Helpers open their own SQLite connections to shape or inspect the file behind the
 * database's back.
 */
#include "extras/ExtrasDatabase.h"
#include "platform/Errors.h"

#include "DamagedNotes.h"
#include "FileSizeLimit.h"
#include "TempFolder.h"

#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

using namespace luneta;
using namespace luneta::test;

namespace {

// Fixed days shared by the test notes below.
const QDate kDay1(2007, 11, 1);
const QDate kDay2(2007, 11, 2);
const QDate kDay3(2007, 11, 3);

class ExtrasDatabaseTest : public ::testing::Test {
protected:
    // A database as a run of the program holds it: opened, with no warning.
    std::unique_ptr<ExtrasDatabase> opened() {
        // Opens the database in the fixture's folder, creating the file when it is missing. EXPECT
        // is used rather than ASSERT, so a failed opening is reported and the test goes on with
        // the unusable object. Calling this again after the earlier object is destroyed is how
        // tests check what a later run would read.
        auto db = std::make_unique<ExtrasDatabase>(dir.path());
        EXPECT_EQ(db->open(), QString());
        EXPECT_TRUE(db->usable());
        return db;
    }

    // Stage then commit is the order in which a save reaches the file. An InOutError from either
    // call passes on to the test.
    static void save(ExtrasDatabase& db, const QStringList& profiles,
                     const std::optional<ShownExtras>& shown) {
        db.stage(profiles, shown);
        db.commit();
    }

    // Reading `profile` refuses the database as damaged.
    static void expectRefusedAsDamaged(ExtrasDatabase& db, const QString& profile) {
        // The read must throw; reaching ADD_FAILURE means damaged rows were returned. After the
        // refusal the database is no longer usable, so later reads come back empty without
        // throwing.
        try {
            db.read(profile);
            ADD_FAILURE() << "read";
        } catch (const InOutError& error) {
            EXPECT_TRUE(error.message().contains(QStringLiteral("повреждён")))
                << error.message().toStdString();
        }
        EXPECT_FALSE(db.usable());
    }

    // Runs SQL on the file with a connection of the test's own.
    void raw(const QStringList& statements) {
        {
            // The inner scope destroys the connection handle and the query before removeDatabase,
            // which Qt needs in order to close the connection. The name "raw" keeps it apart from
            // the database's own connection.
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), "raw");
            db.setDatabaseName(dir.file(ExtrasDatabase::kFileName));
            ASSERT_TRUE(db.open());
            QSqlQuery q(db);
            for (const QString& s : statements)
                ASSERT_TRUE(q.exec(s)) << s.toStdString();
        }
        QSqlDatabase::removeDatabase("raw");
    }

    // Runs `sql` on a copy of the file `bytes` with a connection of the test's own; returns the
    // first value of its answer, an invalid one when the statement fails.
    static QVariant onCopy(const QByteArray& bytes, const QString& sql) {
        // A fresh temporary folder for each call, so the statement never touches the fixture's
        // file and a write changes only the copy.
        TempFolder copy;
        copy.write(ExtrasDatabase::kFileName, bytes);
        QVariant value;
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), "copy");
            db.setDatabaseName(copy.file(ExtrasDatabase::kFileName));
            QSqlQuery q(db);
            // A statement that succeeds with no rows, such as an INSERT, yields 0, which is a
            // valid value. So isValid() tells success from failure.
            if (db.open() && q.exec(sql))
                value = q.next() ? q.value(0) : QVariant(0);
        }
        QSqlDatabase::removeDatabase("copy");
        return value;
    }

    // Each test gets its own temporary folder, so files and backups never carry over from one test
    // to the next.
    TempFolder dir;
};

// Long notes on 45 days, which fill several pages of the file.
DayExtras manyNotes() {
    // 45 notes of about 210 characters on consecutive days. That is enough for the rows to span at
    // least three pages, which the damage test asserts.
    DayExtras notes;
    for (int i = 0; i < 45; ++i)
        notes.insert(QDate(2007, 10, 1).addDays(i),
                     DayExtra{QStringLiteral("заметка %1 ").arg(i) + QString(200, u'x'), false});
    return notes;
}

// Beside the file names it gives.
bool saysNoEnglish(QString message) {
    // Removes every «...» span first, since messages quote file paths there that may hold Latin
    // letters. Any run of three Latin letters left after that counts as English, such as an SQLite
    // error text passed through untranslated.
    message.remove(QRegularExpression(QStringLiteral("«[^»]*»")));
    return !message.contains(QRegularExpression(QStringLiteral("[A-Za-z]{3,}")));
}

// Notes with characters special to SQL and markup, an emoji and a CRLF break, to check that they
// come back unchanged. The third row has an empty note but its mark set, so a row is kept for a
// mark alone.
const DayExtras kOlya{
    {kDay1, {QStringLiteral("поздно легла, t < 37 & насморк"), false}},
    {kDay2, {QStringLiteral("🤒 температура\r\nвторая строка"), true}},
    {kDay3, {QString(), true}},
};

} // namespace

TEST_F(ExtrasDatabaseTest, NotesAndMarksComeBackAsTyped) {
    {
        auto db = opened();
        EXPECT_TRUE(dir.exists(ExtrasDatabase::kFileName)) << "a missing database is created";
        EXPECT_EQ(db->read(QStringLiteral("Оля")), DayExtras{});
        DayExtras typed = kOlya;
        // A day with no note, no mark and no observation is left out of the file, so the read
        // returns the shared notes without it.
        typed.insert(QDate(2007, 11, 4), DayExtra{}); // an empty row is not stored
        save(*db, {"default", "Оля"}, ShownExtras{QStringLiteral("Оля"), typed});
        EXPECT_EQ(db->read(QStringLiteral("Оля")), kOlya);
    }
    // A second object, made after the first is destroyed, reads what was committed rather than
    // anything held in memory.
    auto again = opened();
    EXPECT_EQ(again->read(QStringLiteral("Оля")), kOlya);
    EXPECT_EQ(again->read(QStringLiteral("default")), DayExtras{});
    EXPECT_EQ(again->read(QStringLiteral("оля")), DayExtras{}) << "names are exact";
}

TEST_F(ExtrasDatabaseTest, SaveReplacesTheShownProfileAndDropsProfilesNoLongerListed) {
    auto db = opened();
    const DayExtras vera{{kDay1, {QStringLiteral("Вера"), false}}};
    save(*db, {"default", "Оля", "Вера"}, ShownExtras{QStringLiteral("Оля"), kOlya});
    save(*db, {"default", "Оля", "Вера"}, ShownExtras{QStringLiteral("Вера"), vera});

    // A row deleted from the diary loses its note; the other profile keeps hers.
    DayExtras fewer = kOlya;
    fewer.remove(kDay2);
    // Saving the shown profile replaces all its rows with the given map. The day removed from the
    // map disappears from the file, while the other profile's rows stay.
    save(*db, {"default", "Оля", "Вера"}, ShownExtras{QStringLiteral("Оля"), fewer});
    EXPECT_EQ(db->read(QStringLiteral("Оля")), fewer);
    EXPECT_EQ(db->read(QStringLiteral("Вера")), vera);

    // A deleted profile's extras go with the save that follows; a dropped working copy changes
    // nobody's rows.
    save(*db, {"default", "Вера"}, std::nullopt);
    EXPECT_EQ(db->read(QStringLiteral("Оля")), DayExtras{});
    EXPECT_EQ(db->read(QStringLiteral("Вера")), vera);
}

TEST_F(ExtrasDatabaseTest, RolledBackSaveChangesNothing) {
    auto db = opened();
    save(*db, {"default", "Оля"}, ShownExtras{QStringLiteral("Оля"), kOlya});
    // The staged change would both write default's rows and drop the other profile, which is
    // absent from the list; rollback undoes both.
    db->stage({"default"}, ShownExtras{QStringLiteral("default"), {{kDay1, {"x", true}}}});
    db->rollback();
    EXPECT_EQ(db->read(QStringLiteral("Оля")), kOlya);
    EXPECT_EQ(db->read(QStringLiteral("default")), DayExtras{});
}

TEST_F(ExtrasDatabaseTest, UnusableDatabasesAreReportedAndNeverWrittenOver) {
    const QString name = ExtrasDatabase::kFileName;
    const struct {
        const char* name;
        std::function<void()> make;
        const char* warning;
    } cases[] = {
        {"not a database", [&] { dir.write(name, QByteArray(4096, 'x')); }, "повреждён"},
        {"another program's database", [&] { raw({"CREATE TABLE t (x)"}); }, "повреждён"},
        {"a newer schema",
         [&] {
             raw({"CREATE TABLE schema_version (version INTEGER)",
                  "INSERT INTO schema_version VALUES (3)",
                  "CREATE TABLE day_extras (profile, day, note, disturbed)"});
         },
         "более новой версией"},
    };
    // Backups are never removed between cases, so each case's save must pick the next free name:
    // .bak, then .1.bak, then .2.bak.
    int backups = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from no file; raw() creates it afresh.
        QFile::remove(dir.file(name));
        c.make();
        const QByteArray before = dir.read(name);
        ExtrasDatabase db(dir.path());
        const QString warning = db.open();
        EXPECT_TRUE(warning.contains(QString::fromUtf8(c.warning))) << warning.toStdString();
        EXPECT_TRUE(warning.contains(dir.file(name))) << "the warning names the file";
        EXPECT_FALSE(db.usable());
        // An unusable database reads as empty rather than throwing.
        EXPECT_EQ(db.read(QStringLiteral("default")), DayExtras{});
        EXPECT_EQ(dir.read(name), before) << "left untouched";

        // The next save keeps it aside under a free name, never replacing an earlier backup.
        save(db, {"default"}, ShownExtras{QStringLiteral("default"), kOlya});
        const QString backup =
            backups == 0 ? name + ".bak" : name + QString(".%1.bak").arg(backups);
        ++backups;
        EXPECT_EQ(dir.read(backup), before);
        EXPECT_TRUE(db.usable());
        EXPECT_EQ(db.read(QStringLiteral("default")), kOlya);
    }
    EXPECT_TRUE(dir.exists(name + ".bak"));
    EXPECT_TRUE(dir.exists(name + ".1.bak"));
    EXPECT_TRUE(dir.exists(name + ".2.bak"));
}

TEST_F(ExtrasDatabaseTest, RowsOnlyAnotherWriterCouldLeaveAreIgnoredOrRefused) {
    const struct {
        const char* name;
        const char* change;
        bool refused;
    } cases[] = {
        {"a day of the right form that is no date",
         "UPDATE day_extras SET day = '2007-02-30' WHERE day = '2007-11-02'", false},
        {"a day in another form",
         "UPDATE day_extras SET day = '2007-11-2' WHERE day = '2007-11-02'", true},
        {"a note holding the separator",
         "UPDATE day_extras SET note = 'a' || char(30) || 'b' WHERE day = '2007-11-02'", true},
        {"bleeding past the heaviest",
         "UPDATE day_extras SET bleeding = 5 WHERE day = '2007-11-02'", true},
        {"mucus of no quality", "UPDATE day_extras SET mucus = -1 WHERE day = '2007-11-02'", true},
        {"an ovulation test of no result",
         "UPDATE day_extras SET ovulation_test = 3 WHERE day = '2007-11-02'", true},
        {"a result in words", "UPDATE day_extras SET mucus = 'f' WHERE day = '2007-11-02'", true},
    };
    // The rows the accepted case expects: the day changed to a well-formed but impossible date is
    // silently skipped, leaving the other two days.
    DayExtras others = kOlya;
    others.remove(kDay2);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(dir.file(ExtrasDatabase::kFileName));
        // A fresh file for each case, since a refused case leaves the database unusable.
        auto db = opened();
        save(*db, {"default", "Оля"}, ShownExtras{QStringLiteral("Оля"), kOlya});
        // The change goes through a separate connection while db stays open, so the read that
        // follows meets rows the database itself never wrote.
        raw({QString::fromUtf8(c.change)});
        if (!c.refused) {
            EXPECT_EQ(db->read(QStringLiteral("Оля")), others);
            continue;
        }
        // Every case except the first is refused: a day not in the exact zero-padded form, a note
        // holding char(30), and observation codes out of range or of the wrong type.
        expectRefusedAsDamaged(*db, QStringLiteral("Оля"));
        EXPECT_EQ(db->read(QStringLiteral("Оля")), DayExtras{}) << "the notes then stay empty";
    }
}

TEST_F(ExtrasDatabaseTest, ADatabaseInUseByAnotherCopyIsLeftAlone) {
    // The lock belongs to the running copy and goes with it.
    auto first = opened();
    save(*first, {"default", "Оля"}, ShownExtras{QStringLiteral("Оля"), kOlya});

    // The second object opens the same folder while the first still holds it, and its warning says
    // the file is busy with another running copy.
    ExtrasDatabase second(dir.path());
    const QString warning = second.open();
    EXPECT_TRUE(warning.contains(QStringLiteral("занят другой запущенной копией")))
        << warning.toStdString();
    EXPECT_FALSE(second.usable());
    EXPECT_EQ(second.read(QStringLiteral("Оля")), DayExtras{});
    // A save on the locked object writes nothing and sets nothing aside, since the file is not
    // damaged.
    save(second, {"default"}, ShownExtras{QStringLiteral("default"), kOlya});
    EXPECT_FALSE(dir.exists(ExtrasDatabase::kFileName + ".bak"));

    EXPECT_EQ(first->read(QStringLiteral("Оля")), kOlya) << "the first copy's notes are intact";
    // Destroying the first object releases the lock. A later opening then succeeds and finds
    // default untouched by the refused save.
    first.reset();
    auto later = opened();
    EXPECT_EQ(later->read(QStringLiteral("Оля")), kOlya);
    EXPECT_EQ(later->read(QStringLiteral("default")), DayExtras{});
}

TEST_F(ExtrasDatabaseTest, AFailedWriteIsAnErrorAndKeepsTheOldState) {
    auto db = opened();
    save(*db, {"default", "Оля"}, ShownExtras{QStringLiteral("Оля"), kOlya});
    // A folder where the journal must go: the write cannot start, whoever runs the test.
    QDir(dir.path()).mkpath(ExtrasDatabase::kFileName + "-journal/x");
    EXPECT_THROW(db->stage({"default"}, ShownExtras{QStringLiteral("default"), kOlya}), InOutError);
    // Once the folder is gone, reads show the state of the last commit.
    QDir(dir.file(ExtrasDatabase::kFileName + "-journal")).removeRecursively();
    EXPECT_EQ(db->read(QStringLiteral("Оля")), kOlya);
    EXPECT_EQ(db->read(QStringLiteral("default")), DayExtras{});
}

TEST_F(ExtrasDatabaseTest, ADamagedPageIsFoundAtTheOpening) {
    const QString name = ExtrasDatabase::kFileName;
    const DayExtras many = manyNotes();
    const QString countRows = QStringLiteral("SELECT count(*) FROM day_extras");
    const struct {
        const char* name;
        // Which of the pages that hold rows is damaged.
        std::function<qsizetype(const QList<qsizetype>&)> page;
        // What SQLite makes of the damage when nobody checks: no error where one is due.
        std::function<void(const QByteArray&)> unnoticed;
    } cases[] = {
        {"rows left out by reads", [](const QList<qsizetype>& pages) { return pages[1]; },
         [&](const QByteArray& damaged) {
             // Without the database's own checks, counting on the damaged copy succeeds but finds
             // fewer than the 45 rows written.
             const QVariant rows = onCopy(damaged, countRows + " WHERE profile = 'default'");
             ASSERT_TRUE(rows.isValid());
             EXPECT_LT(rows.toInt(), 45);
         }},
        {"writes that fail", [](const QList<qsizetype>& pages) { return pages.last(); },
         [&](const QByteArray& damaged) {
             // Here the count still succeeds while an insert fails, so the damage would show only
             // at a later write.
             EXPECT_TRUE(onCopy(damaged, countRows).isValid());
             EXPECT_FALSE(onCopy(damaged, "INSERT OR REPLACE INTO day_extras VALUES "
                                          "('default', '2007-11-14', 'n', 0)")
                              .isValid());
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes every file, backups included, so each case's backup gets the plain .bak name.
        for (const QString& file : QDir(dir.path()).entryList(QDir::Files))
            QFile::remove(dir.file(file));
        // The temporary object is destroyed at the end of the statement, releasing the file before
        // its bytes are read and damaged.
        save(*opened(), {"default"}, ShownExtras{QStringLiteral("default"), many});
        const QList<qsizetype> pages = rowPages(dir.read(name));
        // At least three row pages make pages[1] and pages.last() two different pages.
        ASSERT_GE(pages.size(), 3);
        const QByteArray damaged = garbled(dir.read(name), c.page(pages));
        c.unnoticed(damaged);
        dir.write(name, damaged);

        ExtrasDatabase db(dir.path());
        // The opening finds the damage that plain SQLite queries miss. It reports the damage with
        // the file's path and leaves the bytes as they are.
        const QString warning = db.open();
        EXPECT_TRUE(warning.contains(QStringLiteral("повреждён"))) << warning.toStdString();
        EXPECT_TRUE(warning.contains(dir.file(name)));
        EXPECT_FALSE(db.usable());
        EXPECT_EQ(db.read(QStringLiteral("default")), DayExtras{});
        EXPECT_EQ(dir.read(name), damaged) << "left untouched";

        // The save moves the damaged file to .bak and writes a fresh one holding only this save's
        // rows.
        save(db, {"default"}, ShownExtras{QStringLiteral("default"), kOlya});
        EXPECT_EQ(dir.read(name + ".bak"), damaged) << "kept aside, never written over";
        EXPECT_EQ(db.read(QStringLiteral("default")), kOlya);
    }
}

TEST_F(ExtrasDatabaseTest, DamageFoundByASaveRefusesTheFileForTheNextSaveToKeepAside) {
    const QString name = ExtrasDatabase::kFileName;
    auto db = opened();
    // The first save puts default's many notes on several pages; the second adds the other
    // profile's rows to the same file.
    save(*db, {"default", "Оля"}, ShownExtras{QStringLiteral("default"), manyNotes()});
    save(*db, {"default", "Оля"}, ShownExtras{QStringLiteral("Оля"), kOlya});
    ASSERT_EQ(db->read(QStringLiteral("default")), manyNotes());

    // The damage is written while the database stays open, so only the save that follows can find
    // it.
    const QByteArray damaged = garbledWhileOpen(dir.read(name), rowPages(dir.read(name)).last());
    dir.write(name, damaged);
    DayExtras more = manyNotes();
    more.insert(QDate(2007, 11, 20), DayExtra{QStringLiteral("новая"), true});
    // Stage or commit must throw InOutError with a Russian message; ADD_FAILURE marks a save that
    // went through.
    try {
        db->stage({"default", "Оля"}, ShownExtras{QStringLiteral("default"), more});
        db->commit();
        ADD_FAILURE() << "the save went through";
    } catch (const InOutError& error) {
        EXPECT_TRUE(error.message().contains(QStringLiteral("повреждён")))
            << error.message().toStdString();
        EXPECT_TRUE(saysNoEnglish(error.message())) << error.message().toStdString();
    }
    // The database now counts the file as refused, yet the file's bytes stay as they were.
    EXPECT_TRUE(db->refused());
    EXPECT_EQ(dir.read(name), damaged);

    // The next save sets the refused file aside as .bak, as keptAside() reports, and starts a
    // fresh file with only this save's rows. The other profile's rows then remain only in the
    // backup.
    save(*db, {"default", "Оля"}, ShownExtras{QStringLiteral("default"), more});
    EXPECT_EQ(db->keptAside(), dir.file(name + ".bak"));
    EXPECT_EQ(dir.read(name + ".bak"), damaged);
    EXPECT_EQ(db->read(QStringLiteral("default")), more);
    EXPECT_EQ(db->read(QStringLiteral("Оля")), DayExtras{}) << "kept aside with the old file";
}

TEST_F(ExtrasDatabaseTest, AFolderInTheWayIsNamedAndTheFileIsNeverSetAside) {
    const QString name = ExtrasDatabase::kFileName;
    // The same check runs for a folder at the journal path and for one at the lock path.
    for (const char* suffix : {"-journal", ".lock"}) {
        SCOPED_TRACE(suffix);
        // The temporary object releases the file at the end of the statement.
        save(*opened(), {"default", "Оля"}, ShownExtras{QStringLiteral("Оля"), kOlya});
        const QByteArray before = dir.read(name);
        const QString folder = name + QLatin1String(suffix);
        // The lock file outlives the copy that held it; here a folder takes its place.
        QFile::remove(dir.file(folder));
        ASSERT_TRUE(QDir(dir.path()).mkpath(folder + "/x"));

        ExtrasDatabase db(dir.path());
        // The warning names the folder and does not call the file damaged, so the file is never
        // set aside.
        const QString warning = db.open();
        EXPECT_TRUE(warning.contains(
            QStringLiteral("на месте файла «%1» находится папка").arg(dir.file(folder))))
            << warning.toStdString();
        EXPECT_FALSE(warning.contains(QStringLiteral("повреждён")));
        EXPECT_FALSE(db.usable());
        EXPECT_EQ(db.read(QStringLiteral("Оля")), DayExtras{});
        // The notes she was not shown are not written over by a working copy that lacks them.
        save(db, {"default", "Оля"}, ShownExtras{QStringLiteral("Оля"), {}});
        EXPECT_EQ(dir.read(name), before);
        EXPECT_FALSE(dir.exists(name + ".bak"));

        // With the folder gone, a fresh opening reads the rows intact.
        ASSERT_TRUE(QDir(dir.file(folder)).removeRecursively());
        EXPECT_EQ(opened()->read(QStringLiteral("Оля")), kOlya);
    }

    // A folder in the place of the file itself is not moved either.
    QFile::remove(dir.file(name));
    // Replaces the file with a non-empty folder of the same name.
    ASSERT_TRUE(QDir(dir.path()).mkpath(name + "/x"));
    ExtrasDatabase db(dir.path());
    const QString warning = db.open();
    EXPECT_TRUE(
        warning.contains(QStringLiteral("на месте файла «%1» находится папка").arg(dir.file(name))))
        << warning.toStdString();
    // The save leaves the folder in place and makes no backup.
    save(db, {"default"}, ShownExtras{QStringLiteral("default"), kOlya});
    EXPECT_TRUE(QFileInfo(dir.file(name + "/x")).isDir());
    EXPECT_FALSE(dir.exists(name + ".bak"));
}

TEST_F(ExtrasDatabaseTest, AReadThatFailsLeavesTheFileAloneForTheRun) {
    auto db = opened();
    save(*db, {"default", "Оля"}, ShownExtras{QStringLiteral("Оля"), kOlya});
    const QByteArray before = dir.read(ExtrasDatabase::kFileName);
    const QString journal = ExtrasDatabase::kFileName + "-journal";
    // The folder at the journal path appears after a successful opening, so the read itself fails
    // and its error must name the folder.
    ASSERT_TRUE(QDir(dir.path()).mkpath(journal + "/x"));
    try {
        db->read(QStringLiteral("Оля"));
        ADD_FAILURE() << "read";
    } catch (const InOutError& error) {
        EXPECT_TRUE(
            error.message().contains(QStringLiteral("«%1» находится папка").arg(dir.file(journal))))
            << error.message().toStdString();
    }
    ASSERT_TRUE(QDir(dir.file(journal)).removeRecursively());
    // The notes were not shown: the save that follows must not drop them.
    save(*db, {"default", "Оля"}, ShownExtras{QStringLiteral("Оля"), {}});
    EXPECT_EQ(dir.read(ExtrasDatabase::kFileName), before);
    EXPECT_FALSE(dir.exists(ExtrasDatabase::kFileName + ".bak"));
}

TEST_F(ExtrasDatabaseTest, AFullDiskIsNamedInRussianAndKeepsTheFile) {
    auto db = opened();
    save(*db, {"default"}, ShownExtras{QStringLiteral("default"), kOlya});
    const QByteArray before = dir.read(ExtrasDatabase::kFileName);
    {
        // A little more than the file holds now: the pages the save adds do not fit.
        const FileSizeLimit full(before.size() + 100);
        // If the size limit cannot be set, the test fails here rather than passing without a full
        // disk.
        ASSERT_TRUE(full.active());
        try {
            save(*db, {"default"}, ShownExtras{QStringLiteral("default"), manyNotes()});
            ADD_FAILURE() << "the save went through";
        } catch (const InOutError& error) {
            // The system's reason, as the data files give it.
            EXPECT_TRUE(error.message().contains(QStringLiteral("больше допустимого размера")))
                << error.message().toStdString();
            EXPECT_TRUE(saysNoEnglish(error.message())) << error.message().toStdString();
        }
    }
    // A write stopped by the size limit leaves the file usable: refused() stays false and the old
    // rows read back. Once the limit's scope has ended, the same save succeeds.
    EXPECT_FALSE(db->refused()) << "a sound file is no damaged one";
    EXPECT_EQ(db->read(QStringLiteral("default")), kOlya);
    save(*db, {"default"}, ShownExtras{QStringLiteral("default"), manyNotes()});
    EXPECT_EQ(db->read(QStringLiteral("default")), manyNotes()) << "the next save goes through";
}

TEST_F(ExtrasDatabaseTest, ReopeningReadsAFileReplacedFromOutside) {
    const QString name = ExtrasDatabase::kFileName;
    // A second folder supplies a valid file with different contents, to be copied over the
    // fixture's file.
    TempFolder other;
    {
        ExtrasDatabase elsewhere(other.path());
        ASSERT_EQ(elsewhere.open(), QString());
        save(elsewhere, {"default"}, ShownExtras{QStringLiteral("default"), manyNotes()});
    }
    auto db = opened();
    save(*db, {"default"}, ShownExtras{QStringLiteral("default"), kOlya});
    // Stages an empty map without committing, to show that reopen() drops it.
    db->stage({"default"}, ShownExtras{QStringLiteral("default"), {}});

    dir.write(name, other.read(name));
    // reopen() returns a warning like open() does; here it is empty, and reads show the copied
    // file's rows.
    EXPECT_EQ(db->reopen(), QString());
    EXPECT_EQ(db->read(QStringLiteral("default")), manyNotes()) << "what was staged is dropped";

    // Bytes that are no database make reopen() warn of damage, and reads then return empty.
    dir.write(name, QByteArray(4096, 'x'));
    EXPECT_TRUE(db->reopen().contains(QStringLiteral("повреждён")));
    EXPECT_EQ(db->read(QStringLiteral("default")), DayExtras{});
}

// Every value of every observation, each on a day of its own, some beside a note or mark.
DayExtras everyObservation() {
    DayExtras extras;
    QDate day(2007, 12, 1);
    // Gives each entry its own consecutive day. The mark is set on days whose day of the month
    // divides by 3, so marks mix with observations. The default argument leaves the note empty.
    const auto add = [&](DayObservations seen, QString note = {}) {
        extras.insert(day, DayExtra{std::move(note), day.day() % 3 == 0, seen});
        day = day.addDays(1);
    };
    // One day for each bleeding value from 0 up to Heavy, then one for each mucus value up to
    // Stretchy, each of the mucus days with a note.
    for (int b = 0; b <= static_cast<int>(Bleeding::Heavy); ++b)
        add({.bleeding = static_cast<Bleeding>(b)});
    for (int m = 0; m <= static_cast<int>(Mucus::Stretchy); ++m)
        add({.mucus = static_cast<Mucus>(m)}, QStringLiteral("слизь %1").arg(m));
    add({.ovulationTest = OvulationTest::Negative});
    add({.ovulationTest = OvulationTest::Positive});
    add({.intimacy = true});
    // One day with every kind of observation at once, plus a note.
    add({Bleeding::Spotting, Mucus::Stretchy, OvulationTest::Positive, true},
        QStringLiteral("всё сразу"));
    return extras;
}

TEST_F(ExtrasDatabaseTest, EveryObservationComesBackAsRecorded) {
    const DayExtras recorded = everyObservation();
    {
        auto db = opened();
        save(*db, {"default"}, ShownExtras{QStringLiteral("default"), recorded});
        EXPECT_EQ(db->read(QStringLiteral("default")), recorded);
    }
    auto db = opened();
    EXPECT_EQ(db->read(QStringLiteral("default")), recorded);

    // A changed observation is written over, one taken back to nothing clears its column, and a
    // day left with none goes.
    DayExtras changed = recorded;
    const QDate first = recorded.firstKey();
    changed[first].observations.bleeding = Bleeding::Heavy;
    changed[first.addDays(6)].observations.mucus = Mucus::NotObserved;
    // Clears all observations and the mark of one day. The expected map drops that day after the
    // save, since the database no longer returns it.
    changed[first.addDays(12)].observations = {};
    changed[first.addDays(12)].disturbed = false;
    save(*db, {"default"}, ShownExtras{QStringLiteral("default"), changed});
    changed.remove(first.addDays(12));
    EXPECT_EQ(db->read(QStringLiteral("default")), changed);
    // Reopening checks that the changes were committed, not only held.
    db.reset();
    EXPECT_EQ(opened()->read(QStringLiteral("default")), changed);
}

class ExtrasMigrationTest : public ExtrasDatabaseTest {
protected:
    // A file as the program wrote it before her observations were kept: its schema, and the
    // rows its save wrote.
    void writeVersion1() {
        // The version 1 schema has no observation columns. Its rows mirror the shared test notes
        // for one profile plus a single note for default, built in SQL with char() for the special
        // characters.
        raw({"CREATE TABLE schema_version (version INTEGER NOT NULL)",
             "INSERT INTO schema_version (version) VALUES (1)",
             "CREATE TABLE day_extras (profile TEXT NOT NULL, day TEXT NOT NULL, "
             "note TEXT NOT NULL DEFAULT '', disturbed INTEGER NOT NULL DEFAULT 0, "
             "PRIMARY KEY (profile, day)) WITHOUT ROWID",
             "INSERT INTO day_extras (profile, day, note, disturbed) VALUES "
             "('Оля', '2007-11-01', 'поздно легла, t < 37 & насморк', 0), "
             "('Оля', '2007-11-02', char(129298) || ' температура' || char(13) || char(10) || "
             "'вторая строка', 1), "
             "('Оля', '2007-11-03', '', 1), "
             "('default', '2007-11-01', 'Вера', 0)"});
    }

    // Reads the stored version through a separate connection; returns -1 when the file or the
    // table cannot be read.
    int version() {
        QVariant value;
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), "version");
            db.setDatabaseName(dir.file(ExtrasDatabase::kFileName));
            QSqlQuery q(db);
            if (db.open() && q.exec("SELECT version FROM schema_version") && q.next())
                value = q.value(0);
        }
        QSqlDatabase::removeDatabase("version");
        return value.isValid() ? value.toInt() : -1;
    }
};

TEST_F(ExtrasMigrationTest, AnOlderFileIsBroughtUpToDateInPlaceKeepingEveryNoteAndMark) {
    writeVersion1();
    const DayExtras vera{{kDay1, {QStringLiteral("Вера"), false}}};
    {
        auto db = opened();
        // Opening updates the schema to kSchemaVersion in the same file, with no backup.
        EXPECT_EQ(version(), ExtrasDatabase::kSchemaVersion);
        EXPECT_FALSE(dir.exists(ExtrasDatabase::kFileName + ".bak")) << "nothing kept aside";
        EXPECT_EQ(db->read(QStringLiteral("Оля")), kOlya);
        EXPECT_EQ(db->read(QStringLiteral("default")), vera);

        // New observations go into the added columns and survive a reopen, while default's old row
        // reads back unchanged.
        DayExtras observed = kOlya;
        observed[kDay3].observations.mucus = Mucus::Wet;
        observed.insert(kDay3.addDays(1), DayExtra{{}, false, {.bleeding = Bleeding::Light}});
        save(*db, {"default", "Оля"}, ShownExtras{QStringLiteral("Оля"), observed});
        EXPECT_EQ(db->read(QStringLiteral("Оля")), observed);
    }
    auto db = opened();
    EXPECT_EQ(db->read(QStringLiteral("default")), vera);
    EXPECT_EQ(db->read(QStringLiteral("Оля")).value(kDay3.addDays(1)).observations.bleeding,
              Bleeding::Light);
}

TEST_F(ExtrasMigrationTest, AFailedUpdateLeavesTheOlderFileAsItWas) {
    writeVersion1();
    const QByteArray before = dir.read(ExtrasDatabase::kFileName);
    {
        // A reader of its own keeps the update from being committed.
        QSqlDatabase reader = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), "reader");
        reader.setDatabaseName(dir.file(ExtrasDatabase::kFileName));
        ASSERT_TRUE(reader.open());
        QSqlQuery q(reader);
        ASSERT_TRUE(q.exec("BEGIN"));
        ASSERT_TRUE(q.exec("SELECT count(*) FROM day_extras") && q.next());

        ExtrasDatabase db(dir.path());
        // The opening fails with a warning, but refused() stays false: a sound older file that is
        // only locked is not set aside.
        EXPECT_NE(db.open(), QString());
        EXPECT_FALSE(db.usable());
        EXPECT_FALSE(db.refused()) << "a sound file is never set aside";
        // finish() releases the statement before ROLLBACK ends the read transaction.
        q.finish();
        q.exec("ROLLBACK");
    }
    QSqlDatabase::removeDatabase("reader");
    // The failed update left neither changed bytes nor a journal behind.
    EXPECT_EQ(dir.read(ExtrasDatabase::kFileName), before);
    EXPECT_FALSE(dir.exists(ExtrasDatabase::kFileName + "-journal"));

    auto db = opened();
    // The next opening, with no reader holding the file, completes the update.
    EXPECT_EQ(version(), ExtrasDatabase::kSchemaVersion) << "tried again at the next opening";
    EXPECT_EQ(db->read(QStringLiteral("Оля")), kOlya);
}
