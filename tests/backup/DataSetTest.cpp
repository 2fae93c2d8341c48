/*
 * Tests the restore path for backup copies. checkDataSet must refuse a damaged copy with a Russian
 * message, naming the file and keeping the database library's words for the details. restoreData
 * must swap the three data files for a checked copy and keep the replaced ones, unread, as a
 * timestamped copy in the copies folder. finishInterruptedRestore must bring a folder left by a
 * killed restore to one consistent state. The data comes from saveData and readCurrentData, and
 * results are compared through TempFolder's byte maps.
 */
#include "backup/DataSet.h"

#include "platform/DetailedError.h"
#include "platform/Errors.h"
#include "store/DataFiles.h"

#include "BackupData.h"
#include "TempFolder.h"

#include <QDir>
#include <QFileInfo>
#include <functional>
#include <gtest/gtest.h>

using namespace luneta;
using namespace luneta::test;

namespace {

// restoreData names the kept copy from this moment, giving "2007-11-28 08-00-00".
const QDateTime kNow(QDate(2007, 11, 28), QTime(8, 0));
// The copies folder sits directly inside the data folder; paths below are built as folder + "/" +
// name.
const QString copies = QStringLiteral("Резервные копии");

// The message, and the details behind it.
std::pair<QString, QString> refusal(const DataSet& data) {
    // The work folder is removed when refusal returns, so each check starts empty.
    const TempFolder work;
    try {
        checkDataSet(data, work.path());
    } catch (const InOutError& error) {
        // Only InOutError is turned into a result; any other exception propagates and fails the
        // test.
        return {error.message(), detailsOf(error)};
    }
    // A marker message stands for no refusal, so a sound set can be checked with the same pair.
    return {QStringLiteral("(sound)"), {}};
}

// Every file of the data folder, by name, for "nothing changed".
// The notes' lock file stays where it is, whoever holds it: it is no data.
const QString kNotesLock = QStringLiteral("luneta.db.lock");

QMap<QString, QByteArray> folderBytes(const TempFolder& dir) {
    QMap<QString, QByteArray> files;
    // Only top-level files, hidden ones included, so subfolders such as the copies folder are left
    // out of the comparison.
    for (const QString& name : QDir(dir.path()).entryList(QDir::Files | QDir::Hidden))
        if (name != kNotesLock)
            files.insert(name, dir.read(name));
    return files;
}

} // namespace

TEST(DataSet, ACopyThatIsNotSoundIsRefusedNamingTheFile) {
    TempFolder dir;
    saveData(dir.path(), {"27.11.2007", "28.11.2007"}, QStringLiteral("заметка"));
    const DataSet sound = readCurrentData(dir.path());
    EXPECT_EQ(refusal(sound).first, QStringLiteral("(sound)"));

    DataSet shortList = sound;
    // One byte short: the message expects 3139 bytes instead of 3140.
    shortList.profileList.chop(1);
    DataSet shortRecords = sound;
    // 1000 bytes are fewer than one profile's records need.
    shortRecords.records.truncate(1000);
    DataSet garbledNotes = sound;
    // The header of the second page, one of the notes' tables.
    for (qsizetype i = 4096; i < 4096 + 8; ++i)
        garbledNotes.notes[i] = '\xa5';
    DataSet notANotesFile = sound;
    notANotesFile.notes = QByteArray("это не база данных, а просто текст");
    DataSet noNotes = sound;
    // An empty notes array counts as the notes file missing.
    noNotes.notes = QByteArray();

    // Said in Russian, and of the copy only: what a load does with a damaged file (keep it as
    // .bak) is not what a refused restore does. SQLite's own words are for the details.
    const struct {
        const char* what;
        DataSet data;
        const char* message;
        const char* detailsStart;
    } cases[] = {
        {"profile list cut", shortList,
         "Копия не годится для восстановления: Файл «profile.dat» повреждён: размер 3139 байт "
         "вместо 3140",
         ""},
        {"records cut", shortRecords,
         "Копия не годится для восстановления: Файл «save.dat» повреждён: размер 1000 байт "
         "меньше, чем нужно для 1 профилей (148488 байт)",
         ""},
        {"notes garbled", garbledNotes,
         "Копия не годится для восстановления: файл заметок повреждён: нарушена структура базы "
         "данных",
         "*** in database main ***"},
        {"notes not a database", notANotesFile,
         "Копия не годится для восстановления: файл заметок не читается: файл повреждён (это не "
         "файл базы данных)",
         "file is not a database"},
        {"notes missing", noNotes,
         "Копия не годится для восстановления: в ней нет файла «luneta.db»", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto [message, details] = refusal(c.data);
        EXPECT_EQ(message, QString::fromUtf8(c.message));
        const QString start = QString::fromUtf8(c.detailsStart);
        // Details are compared by prefix only; an empty prefix accepts any details.
        EXPECT_EQ(details.left(start.size()), start) << details.toStdString();
    }
}

TEST(DataSet, ReplacingPutsAllThreeFilesInPlace) {
    TempFolder from, to;
    saveData(from.path(), {"01.11.2007"}, QStringLiteral("из копии"));
    saveData(to.path(), {"27.11.2007", "28.11.2007"}, QStringLiteral("нынешняя"));
    // The copy is checked first, since restoreData takes only a CheckedData.
    const CheckedData copy = checkDataSet(readCurrentData(from.path()), from.path());
    // Snapshot of the files to be replaced, to compare with the kept copy afterwards.
    const QMap<QString, QByteArray> before = folderBytes(to);
    const QString kept = restoreData(copy, to.path(), QStringLiteral("копии"), kNow);

    EXPECT_EQ(to.read("profile.dat"), from.read("profile.dat"));
    EXPECT_EQ(to.read("save.dat"), from.read("save.dat"));
    const ReadBack back = readBack(to.path());
    EXPECT_EQ(back.dates, QStringList{"01.11.2007"});
    EXPECT_EQ(back.firstNote, QStringLiteral("из копии"));
    // Nothing left beside the three files but the lock file of the notes, which stays.
    EXPECT_EQ(QDir(to.path()).entryList(QDir::Files | QDir::Hidden),
              (QStringList{"luneta.db", "luneta.db.lock", "profile.dat", "save.dat"}));
    // The replaced files, moved as they were, are a copy of their own.
    EXPECT_EQ(kept, QStringLiteral("2007-11-28 08-00-00"));
    // The replaced files land in the kept copy byte for byte.
    EXPECT_EQ(to.content(copies + "/" + kept), before);
    // The kept copy is the only entry in the copies folder.
    EXPECT_EQ(to.content(copies).keys(), QStringList{kept});
}

TEST(DataSet, AReplaceThatFailsChangesNothing) {
    TempFolder from, to;
    saveData(from.path(), {"01.11.2007"}, QStringLiteral("из копии"));
    saveData(to.path(), {"28.11.2007"}, QStringLiteral("нынешняя"));
    const CheckedData copy = checkDataSet(readCurrentData(from.path()), from.path());
    // The copy cannot be written: where the copies' folder goes, a file stands.
    to.write(copies, "мой файл");
    // The whole folder is captured, so any file changed or added would show.
    const QMap<QString, QByteArray> before = to.content();
    EXPECT_THROW(restoreData(copy, to.path(), QStringLiteral("копии"), kNow), InOutError);
    // The failed restore must leave every file as it was.
    EXPECT_EQ(to.content(), before);
}

TEST(DataSet, ARestoreNeverReadsTheFilesItReplaces) {
    TempFolder from;
    saveData(from.path(), {"01.11.2007"}, QStringLiteral("из копии"));
    const CheckedData copy = checkDataSet(readCurrentData(from.path()), from.path());
    const struct {
        const char* what;
        std::function<void(const TempFolder&)> spoil;
    } cases[] = {
        {"notes header zeroed",
         [](const TempFolder& to) {
             QByteArray notes = to.read("luneta.db");
             notes.replace(0, 100, QByteArray(100, '\0'));
             to.write("luneta.db", notes);
         }},
        {"a folder in the place of the notes",
         [](const TempFolder& to) {
             QFile::remove(to.file("luneta.db"));
             ASSERT_TRUE(QDir(to.path()).mkpath("luneta.db/внутри"));
         }},
        {"records cut",
         [](const TempFolder& to) { ASSERT_TRUE(QFile::resize(to.file("save.dat"), 7)); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder to;
        saveData(to.path(), {"28.11.2007"}, QStringLiteral("нынешняя"));
        c.spoil(to);
        QMap<QString, QByteArray> before = to.content();
        // The lock file stays in the data folder, so it is not expected in the kept copy.
        before.remove(kNotesLock);
        QString kept;
        try {
            kept = restoreData(copy, to.path(), QStringLiteral("копии"), kNow);
        } catch (const InOutError& error) {
            // A throw is reported as a failure, and the loop goes on to the next case.
            ADD_FAILURE() << error.message().toStdString();
            continue;
        }
        EXPECT_EQ(readBack(to.path()).dates, QStringList{"01.11.2007"});
        EXPECT_EQ(readBack(to.path()).firstNote, QStringLiteral("из копии"));
        EXPECT_EQ(to.content(copies + "/" + kept), before);
        // When a folder stood in the notes' place, it is kept whole, including its subfolder.
        if (QFileInfo(to.file(copies + "/" + kept + "/luneta.db")).isDir()) {
            EXPECT_TRUE(QDir(to.file(copies + "/" + kept + "/luneta.db/внутри")).exists());
        }
    }
}

// A kill after any step of a restore, then a fresh start over the folder: the folder holds either
// the copy, with the replaced files kept, or its files as they were, and the start says which.
TEST(DataSet, ARestoreCutShortIsCompletedOrDroppedAtTheNextStart) {
    TempFolder from;
    saveData(from.path(), {"01.11.2007"}, QStringLiteral("из копии"));
    const CheckedData copy = checkDataSet(readCurrentData(from.path()), from.path());
    // Thrown from the step callback to simulate the process dying after a given step.
    struct Killed {};
    int completed = 0;
    int dropped = 0;
    // killAt grows until a run gets through every step, which ends the loop at the break below.
    for (int killAt = 1;; ++killAt) {
        SCOPED_TRACE(killAt);
        TempFolder to;
        saveData(to.path(), {"27.11.2007", "28.11.2007"}, QStringLiteral("нынешняя"));
        const QMap<QString, QByteArray> before = folderBytes(to);
        int step = 0;
        try {
            // The callback counts the steps restoreData reports and throws at step killAt.
            restoreData(copy, to.path(), QStringLiteral("копии от 20.11.2007"), kNow, [&] {
                if (++step == killAt)
                    throw Killed{};
            });
            break;
        } catch (const Killed&) {
        }
        // A fresh start over the folder decides whether to complete or drop the restore and
        // returns what to tell.
        const QString told = finishInterruptedRestore(to.path());
        const QStringList kept = QDir(to.file(copies)).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
        if (told.startsWith(QStringLiteral("Восстановление копии от 20.11.2007 было прервано и "
                                           "завершено."))) {
            ++completed;
            EXPECT_EQ(readBack(to.path()).dates, QStringList{"01.11.2007"});
            EXPECT_EQ(readBack(to.path()).firstNote, QStringLiteral("из копии"));
            // A completed restore keeps the replaced files under the name built from kNow.
            ASSERT_EQ(kept, QStringList{"2007-11-28 08-00-00"});
            EXPECT_EQ(to.content(copies + "/" + kept.first()), before);
        } else {
            ++dropped;
            EXPECT_EQ(told, QStringLiteral("Восстановление копии от 20.11.2007 было прервано и "
                                           "отменено. Данные оставлены прежними."));
            // A dropped restore leaves the data files as they were and keeps no copy.
            EXPECT_EQ(folderBytes(to), before);
            EXPECT_EQ(kept, QStringList{});
        }
        // Either way, the hidden restore work folder is gone.
        EXPECT_FALSE(QFileInfo::exists(to.file(copies + "/.восстановление")));
        // A second start finds nothing left to finish and says nothing.
        EXPECT_EQ(finishInterruptedRestore(to.path()), QString());
    }
    // Only one kill point leads to a drop; more than three kill points end in a completed restore.
    EXPECT_EQ(dropped, 1);
    EXPECT_GT(completed, 3);
}
