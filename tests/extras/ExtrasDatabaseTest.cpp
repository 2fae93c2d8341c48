#include "extras/ExtrasDatabase.h"
#include "platform/Errors.h"

#include "TempFolder.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

using namespace luneta;
using namespace luneta::test;

namespace {

const QDate kDay1(2007, 11, 1);
const QDate kDay2(2007, 11, 2);
const QDate kDay3(2007, 11, 3);

class ExtrasDatabaseTest : public ::testing::Test {
protected:
    // A database as a run of the program holds it: opened, with no warning.
    std::unique_ptr<ExtrasDatabase> opened() {
        auto db = std::make_unique<ExtrasDatabase>(dir.path());
        EXPECT_EQ(db->open(), QString());
        EXPECT_TRUE(db->usable());
        return db;
    }

    static void save(ExtrasDatabase& db, const QStringList& profiles,
                     const std::optional<ShownExtras>& shown) {
        db.stage(profiles, shown);
        db.commit();
    }

    // Reading `profile` refuses the database as damaged.
    static void expectRefusedAsDamaged(ExtrasDatabase& db, const QString& profile) {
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
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), "raw");
            db.setDatabaseName(dir.file(ExtrasDatabase::kFileName));
            ASSERT_TRUE(db.open());
            QSqlQuery q(db);
            for (const QString& s : statements)
                ASSERT_TRUE(q.exec(s)) << s.toStdString();
        }
        QSqlDatabase::removeDatabase("raw");
    }

    TempFolder dir;
};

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
        typed.insert(QDate(2007, 11, 4), DayExtra{}); // an empty row is not stored
        save(*db, {"default", "Оля"}, ShownExtras{QStringLiteral("Оля"), typed});
        EXPECT_EQ(db->read(QStringLiteral("Оля")), kOlya);
    }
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
                  "INSERT INTO schema_version VALUES (2)",
                  "CREATE TABLE day_extras (profile, day, note, disturbed)"});
         },
         "более новой версией"},
    };
    int backups = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(dir.file(name));
        c.make();
        const QByteArray before = dir.read(name);
        ExtrasDatabase db(dir.path());
        const QString warning = db.open();
        EXPECT_TRUE(warning.contains(QString::fromUtf8(c.warning))) << warning.toStdString();
        EXPECT_TRUE(warning.contains(dir.file(name))) << "the warning names the file";
        EXPECT_FALSE(db.usable());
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
    };
    DayExtras others = kOlya;
    others.remove(kDay2);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(dir.file(ExtrasDatabase::kFileName));
        auto db = opened();
        save(*db, {"default", "Оля"}, ShownExtras{QStringLiteral("Оля"), kOlya});
        raw({QString::fromUtf8(c.change)});
        if (!c.refused) {
            EXPECT_EQ(db->read(QStringLiteral("Оля")), others);
            continue;
        }
        expectRefusedAsDamaged(*db, QStringLiteral("Оля"));
        EXPECT_EQ(db->read(QStringLiteral("Оля")), DayExtras{}) << "the notes then stay empty";
    }
}

TEST_F(ExtrasDatabaseTest, AReadAheadGivesWhatAReadThenWouldGive) {
    const DayExtras vera{{kDay1, {QStringLiteral("Вера"), false}}};
    const DayExtras changed{{kDay3, {QStringLiteral("новая"), false}}};
    const struct {
        const char* name;
        const char* ahead;
        std::function<void(ExtrasDatabase&)> between;
        const char* read;
        DayExtras expected;
    } cases[] = {
        {"the same profile", "Оля", nullptr, "Оля", kOlya},
        {"another profile", "Вера", nullptr, "Оля", kOlya},
        {"rows saved after the read ahead", "Оля",
         [&](ExtrasDatabase& db) {
             save(db, {"default", "Оля", "Вера"}, ShownExtras{QStringLiteral("Оля"), changed});
         },
         "Оля", changed},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(dir.file(ExtrasDatabase::kFileName));
        auto db = opened();
        save(*db, {"default", "Оля", "Вера"}, ShownExtras{QStringLiteral("Оля"), kOlya});
        save(*db, {"default", "Оля", "Вера"}, ShownExtras{QStringLiteral("Вера"), vera});
        db->readAhead(QString::fromUtf8(c.ahead));
        if (c.between)
            c.between(*db);
        EXPECT_EQ(db->read(QString::fromUtf8(c.read)), c.expected);
        EXPECT_EQ(db->read(QStringLiteral("Вера")), vera) << "later reads read anew";
    }

    // A read ahead that finds the database damaged says so, whichever profile is read then.
    raw({"UPDATE day_extras SET note = 'a' || char(30) || 'b' WHERE day = '2007-11-01'"});
    auto db = opened();
    db->readAhead(QStringLiteral("Вера"));
    expectRefusedAsDamaged(*db, QStringLiteral("Оля"));
}

TEST_F(ExtrasDatabaseTest, ADatabaseInUseByAnotherCopyIsLeftAlone) {
    // The lock belongs to the running copy and goes with it.
    auto first = opened();
    save(*first, {"default", "Оля"}, ShownExtras{QStringLiteral("Оля"), kOlya});

    // As the program opens it: at once, on the database's thread.
    ExtrasDatabase second(dir.path(), ExtrasDatabase::OpenAtOnce{});
    EXPECT_FALSE(second.usable());
    const QString warning = second.open();
    EXPECT_TRUE(warning.contains(QStringLiteral("занят другой запущенной копией")))
        << warning.toStdString();
    EXPECT_EQ(second.read(QStringLiteral("Оля")), DayExtras{});
    save(second, {"default"}, ShownExtras{QStringLiteral("default"), kOlya});
    EXPECT_FALSE(dir.exists(ExtrasDatabase::kFileName + ".bak"));

    EXPECT_EQ(first->read(QStringLiteral("Оля")), kOlya) << "the first copy's notes are intact";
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
    QDir(dir.file(ExtrasDatabase::kFileName + "-journal")).removeRecursively();
    EXPECT_EQ(db->read(QStringLiteral("Оля")), kOlya);
    EXPECT_EQ(db->read(QStringLiteral("default")), DayExtras{});
}
