#include "backup/DataSet.h"

#include "platform/Errors.h"
#include "store/DataFiles.h"

#include "BackupData.h"
#include "TempFolder.h"

#include <QDir>
#include <gtest/gtest.h>

using namespace luneta;
using namespace luneta::test;

namespace {

QString refusal(const DataSet& data) {
    const TempFolder work;
    try {
        checkDataSet(data, work.path());
    } catch (const InOutError& error) {
        return error.message();
    }
    return QStringLiteral("(sound)");
}

// Every file of the data folder, by name, for "nothing changed".
QMap<QString, QByteArray> folderBytes(const TempFolder& dir) {
    QMap<QString, QByteArray> files;
    for (const QString& name : QDir(dir.path()).entryList(QDir::Files | QDir::Hidden))
        files.insert(name, dir.read(name));
    return files;
}

} // namespace

TEST(DataSet, ACopyThatIsNotSoundIsRefusedNamingTheFile) {
    TempFolder dir;
    saveData(dir.path(), {"27.11.2007", "28.11.2007"}, QStringLiteral("заметка"));
    const DataSet sound = readCurrentData(dir.path());
    EXPECT_EQ(refusal(sound), QStringLiteral("(sound)"));

    DataSet shortList = sound;
    shortList.profileList.chop(1);
    DataSet shortRecords = sound;
    shortRecords.records.truncate(1000);
    DataSet garbledNotes = sound;
    // The header of the second page, one of the notes' tables.
    for (qsizetype i = 4096; i < 4096 + 8; ++i)
        garbledNotes.notes[i] = '\xa5';
    DataSet notANotesFile = sound;
    notANotesFile.notes = QByteArray("это не база данных, а просто текст");
    DataSet noNotes = sound;
    noNotes.notes = QByteArray();

    const struct {
        const char* what;
        DataSet data;
        const char* starts;
    } cases[] = {
        {"profile list cut", shortList, "Копия не годится для восстановления: Файл «profile.dat»"},
        {"records cut", shortRecords, "Копия не годится для восстановления: Файл «save.dat»"},
        {"notes garbled", garbledNotes, "Копия не годится для восстановления: файл заметок"},
        {"notes not a database", notANotesFile,
         "Копия не годится для восстановления: файл заметок"},
        {"notes missing", noNotes,
         "Копия не годится для восстановления: в ней нет файла «luneta.db»"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString message = refusal(c.data);
        EXPECT_TRUE(message.startsWith(QString::fromUtf8(c.starts))) << message.toStdString();
        EXPECT_FALSE(message.contains(QDir::tempPath())) << message.toStdString();
    }
}

TEST(DataSet, ReplacingPutsAllThreeFilesInPlace) {
    TempFolder from, to;
    saveData(from.path(), {"01.11.2007"}, QStringLiteral("из копии"));
    saveData(to.path(), {"27.11.2007", "28.11.2007"}, QStringLiteral("нынешняя"));
    const CheckedData copy = checkDataSet(readCurrentData(from.path()), from.path());
    DataFiles files(to.path());
    replaceData(copy, readCurrentData(to.path()), files, to.file("luneta.db"));

    EXPECT_EQ(to.read("profile.dat"), from.read("profile.dat"));
    EXPECT_EQ(to.read("save.dat"), from.read("save.dat"));
    const ReadBack back = readBack(to.path());
    EXPECT_EQ(back.dates, QStringList{"01.11.2007"});
    EXPECT_EQ(back.firstNote, QStringLiteral("из копии"));
    // Nothing left beside the three files but the lock file of the notes, which stays.
    EXPECT_EQ(QDir(to.path()).entryList(QDir::Files | QDir::Hidden),
              (QStringList{"luneta.db", "luneta.db.lock", "profile.dat", "save.dat"}));
}

TEST(DataSet, AReplaceThatFailsChangesNothing) {
    TempFolder from, to;
    saveData(from.path(), {"01.11.2007"}, QStringLiteral("из копии"));
    saveData(to.path(), {"28.11.2007"}, QStringLiteral("нынешняя"));
    const CheckedData copy = checkDataSet(readCurrentData(from.path()), from.path());
    const DataSet current = readCurrentData(to.path());
    // The data files' save cannot finish: where its commit mark goes, a folder stands.
    const QMap<QString, QByteArray> before = folderBytes(to);
    ASSERT_TRUE(QDir(to.path()).mkdir("data.commit"));
    DataFiles files(to.path());
    EXPECT_THROW(replaceData(copy, current, files, to.file("luneta.db")), InOutError);
    ASSERT_TRUE(QDir(to.path()).rmdir("data.commit"));
    EXPECT_EQ(folderBytes(to), before);
}
