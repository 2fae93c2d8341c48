#include "backup/DataSet.h"

#include "backup/DailyCopies.h"
#include "extras/ExtrasDatabase.h"
#include "extras/SqliteCause.h"
#include "platform/DetailedError.h"
#include "platform/Errors.h"
#include "platform/WholeFile.h"
#include "store/DamagedDataFile.h"
#include "store/DataFiles.h"
#include "store/Store.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cerrno>
#include <memory>
#include <sqlite3.h>

namespace luneta {

// Built on first use: the notes' file name is a static of another file, not yet there while
// statics are set up.
const QStringList& DataSet::fileNames() {
    static const QStringList names{QStringLiteral("profile.dat"), QStringLiteral("save.dat"),
                                   ExtrasDatabase::kFileName};
    return names;
}

QByteArray& DataSet::file(int index) {
    return index == 0 ? profileList : index == 1 ? records : notes;
}

const QByteArray& DataSet::file(int index) const {
    return const_cast<DataSet*>(this)->file(index);
}

namespace {

QString shown(const QString& path) {
    return QDir::toNativeSeparators(path);
}

const QString kUnfinished = QStringLiteral(".в работе-");

// One SQLite connection, closed however the work on it ends.
class Connection {
public:
    Connection(const QString& path, int flags) : m_path(path) {
        const int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &m_db, flags, nullptr);
        if (rc != SQLITE_OK) {
            const DetailedError error =
                failure(QStringLiteral("Не удалось открыть файл «%1»").arg(shown(path)), rc);
            sqlite3_close_v2(m_db);
            throw error;
        }
    }
    ~Connection() { sqlite3_close_v2(m_db); }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    sqlite3* get() const { return m_db; }

    // SQLite's failure `code` on the file: "<what>: <cause in Russian>", with SQLite's own words
    // for the details.
    DetailedError failure(const QString& what, int code) const {
        // The connection keeps more of a failure than its code: where it is this one's.
        const bool kept = m_db && (sqlite3_extended_errcode(m_db) & 0xff) == (code & 0xff);
        const QString cause = sqliteCause(kept ? sqlite3_extended_errcode(m_db) : code,
                                          kept ? sqlite3_system_errno(m_db) : 0, m_path);
        return DetailedError(QStringLiteral("%1: %2").arg(what, cause),
                             QString::fromUtf8(kept ? sqlite3_errmsg(m_db) : sqlite3_errstr(code)));
    }

    // The first column of the first row of a query, or an empty text without a row. The
    // query's failure is thrown as `what` failed.
    QString firstValue(const char* sql, const QString& what) const {
        sqlite3_stmt* statement = nullptr;
        if (const int rc = sqlite3_prepare_v2(m_db, sql, -1, &statement, nullptr); rc != SQLITE_OK)
            throw failure(what, rc);
        const int rc = sqlite3_step(statement);
        QString value;
        if (rc == SQLITE_ROW)
            value =
                QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
        sqlite3_finalize(statement);
        if (rc != SQLITE_ROW && rc != SQLITE_DONE)
            throw failure(what, rc);
        return value;
    }

private:
    QString m_path;
    sqlite3* m_db = nullptr;
};

// The copy is taken page by page under a read lock: a save of the notes under way is wholly in
// it or not at all.
void copyDatabase(const QString& from, const QString& to) {
    const QString what = QStringLiteral("Не удалось скопировать файл «%1»").arg(shown(from));
    Connection source(from, SQLITE_OPEN_READONLY);
    sqlite3_busy_timeout(source.get(), 2000);
    Connection target(to, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    sqlite3_backup* backup = sqlite3_backup_init(target.get(), "main", source.get(), "main");
    if (!backup)
        throw target.failure(what, sqlite3_errcode(target.get()));
    const int step = sqlite3_backup_step(backup, -1);
    const int finish = sqlite3_backup_finish(backup);
    // The failure is the source's where reading it failed: the copy is written where nothing
    // else is.
    if (step != SQLITE_DONE || finish != SQLITE_OK)
        throw source.failure(what, step != SQLITE_DONE ? step : finish);
}

void checkNotes(const QString& path) {
    const QString unreadable = QStringLiteral("файл заметок не читается");
    Connection db(path, SQLITE_OPEN_READONLY);
    const QString integrity = db.firstValue("PRAGMA integrity_check", unreadable);
    // The report lists pages and cells: for the details only.
    if (integrity != QLatin1String("ok"))
        throw DetailedError(
            QStringLiteral("файл заметок повреждён: нарушена структура базы данных"), integrity);
    const QString version = db.firstValue("SELECT version FROM schema_version", unreadable);
    bool number = false;
    const int v = version.toInt(&number);
    if (!number || v < 1)
        throw InOutError(QStringLiteral("файл заметок повреждён: не указана версия"));
    if (v > ExtrasDatabase::kSchemaVersion)
        throw InOutError(
            QStringLiteral("файл заметок записан более новой версией программы (версия %1)")
                .arg(v));
    db.firstValue("SELECT count(*) FROM day_extras", unreadable);
}

} // namespace

QTemporaryDir unfinishedFolder(const QString& dataFolder) {
    const QString copies = QDir(dataFolder).filePath(DailyCopies::kFolderName);
    if (!QDir().mkpath(copies))
        throw InOutError(QStringLiteral("Не удалось создать папку «%1»").arg(shown(copies)));
    QTemporaryDir folder(QDir(copies).filePath(kUnfinished + QStringLiteral("XXXXXX")));
    if (!folder.isValid())
        throw InOutError(QStringLiteral("Не удалось создать папку в «%1»: %2")
                             .arg(shown(copies), systemErrorText(errno)));
    return folder;
}

bool isUnfinished(const QString& name) {
    return name.startsWith(kUnfinished);
}

void removeUnfinished(const QString& dataFolder) {
    const QDir copies(QDir(dataFolder).filePath(DailyCopies::kFolderName));
    for (const QFileInfo& left :
         copies.entryInfoList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot)) {
        if (!isUnfinished(left.fileName()) || left.isSymLink())
            continue;
        const QDir folder(left.filePath());
        for (const QFileInfo& file :
             folder.entryInfoList(QDir::Files | QDir::Hidden | QDir::System))
            QFile::remove(file.filePath());
        copies.rmdir(left.fileName());
    }
}

DataSet readCurrentData(const QString& dataFolder, Missing missing) {
    const QDir dir(dataFolder);
    DataSet data;
    for (int i = 0; i < DataSet::fileNames().size(); ++i) {
        const QString path = dir.filePath(DataSet::fileNames()[i]);
        // SQLite would create a missing file, and copy it empty.
        if (!QFile::exists(path)) {
            if (missing == Missing::Allowed)
                continue;
            throw InOutError(QStringLiteral("Нет файла «%1»").arg(shown(path)));
        }
        if (i < 2) {
            data.file(i) = readFileWhole(path);
            continue;
        }
        const QTemporaryDir scratch = unfinishedFolder(dataFolder);
        const QString notes = QDir(scratch.path()).filePath(DataSet::fileNames()[i]);
        copyDatabase(path, notes);
        data.file(i) = readFileWhole(notes);
    }
    return data;
}

DataSet readDataSet(const QString& folder) {
    DataSet data;
    for (int i = 0; i < DataSet::fileNames().size(); ++i)
        data.file(i) = readFileWhole(QDir(folder).filePath(DataSet::fileNames()[i]));
    return data;
}

void writeDataSet(const DataSet& data, const QString& folder) {
    for (int i = 0; i < DataSet::fileNames().size(); ++i)
        if (!data.file(i).isNull())
            writeFileWhole(QDir(folder).filePath(DataSet::fileNames()[i]), data.file(i));
}

CheckedData checkDataSet(const DataSet& data, const QString& dataFolder) {
    for (int i = 0; i < DataSet::fileNames().size(); ++i)
        if (data.file(i).isNull())
            throw InOutError(QStringLiteral("Копия не годится для восстановления: в ней нет "
                                            "файла «%1»")
                                 .arg(DataSet::fileNames()[i]));
    const QTemporaryDir scratch = unfinishedFolder(dataFolder);
    writeDataSet(data, scratch.path());
    CheckedData checked;
    try {
        DataFiles files(scratch.path());
        const auto store = std::make_unique<Store>();
        files.load(*store);
        checkNotes(QDir(scratch.path()).filePath(DataSet::fileNames()[2]));
    } catch (const InOutError& error) {
        // What a load does with a damaged file is no part of a refused restore.
        const auto* damaged = dynamic_cast<const DamagedDataFile*>(&error);
        QString message = damaged ? damaged->fault() : error.message();
        // The scratch folder means nothing to her; the file's own name does.
        message.replace(shown(scratch.path()) + QDir::separator(), QString());
        throw DetailedError(QStringLiteral("Копия не годится для восстановления: %1").arg(message),
                            detailsOf(error));
    }
    checked.m_data = data;
    return checked;
}

namespace {

// A restore under way, in the copies folder: "новые" holds the set to put in place, "прежние"
// what it replaces; "описание" names the set and the time of the restore, and becomes "принято"
// at the commit.
const QString kRestore = QStringLiteral(".восстановление");
const QString kIncoming = QStringLiteral("новые");
const QString kReplaced = QStringLiteral("прежние");
const QString kStaged = QStringLiteral("описание");
const QString kCommitted = QStringLiteral("принято");

QString restoreFolder(const QString& dataFolder) {
    return QDir(QDir(dataFolder).filePath(DailyCopies::kFolderName)).filePath(kRestore);
}

void removeFolder(const QString& path) {
    if (pathTaken(path) && !QDir(path).removeRecursively())
        throw InOutError(QStringLiteral("Не удалось удалить папку «%1»").arg(shown(path)));
}

struct Staged {
    QString what;
    QDateTime when;
};

Staged readStaged(const QString& path) {
    const QStringList lines = QString::fromUtf8(readFileWhole(path)).split(QLatin1Char('\n'));
    return {lines.value(0), QDateTime::fromString(lines.value(1), Qt::ISODate)};
}

// The steps from the commit on; each is skipped where it was done already, so that a restore
// cut short anywhere is completed by running them again. Returns the name of the copy of the
// replaced files.
QString complete(const QString& dataFolder, const QDateTime& when,
                 const std::function<void()>& afterStep) {
    const QDir restore(restoreFolder(dataFolder));
    const QDir data(dataFolder);
    const QDir incoming(restore.filePath(kIncoming));
    const QDir replaced(restore.filePath(kReplaced));
    for (const QString& name : DataSet::fileNames()) {
        if (!pathTaken(incoming.filePath(name)) || !pathTaken(data.filePath(name)))
            continue;
        renamePath(data.filePath(name), replaced.filePath(name));
        afterStep();
    }
    // Gone already where a restore run again had kept the replaced files as a copy.
    if (pathTaken(replaced.path()))
        syncFolder(replaced.path());
    for (const QString& name : DataSet::fileNames()) {
        if (!pathTaken(incoming.filePath(name)))
            continue;
        renamePath(incoming.filePath(name), data.filePath(name));
        afterStep();
    }
    syncFolder(data.path());
    QString kept;
    if (pathTaken(replaced.path())) {
        if (replaced.isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot))
            removeFolder(replaced.path());
        else
            kept = DailyCopies(dataFolder).adopt(replaced.path(), when);
        afterStep();
    }
    removeFolder(incoming.path());
    afterStep();
    removeFolder(restore.path());
    return kept;
}

} // namespace

QString restoreData(const CheckedData& copy, const QString& dataFolder, const QString& what,
                    const QDateTime& now, const std::function<void()>& afterStep) {
    const auto step = [&] {
        if (afterStep)
            afterStep();
    };
    // A save of the pair cut short is settled first, lest it end later over the restored pair.
    DataFiles(dataFolder).finishInterruptedSave();
    // One cut short and failing again at the start is settled before another begins.
    finishInterruptedRestore(dataFolder);
    const QString restore = restoreFolder(dataFolder);
    {
        QTemporaryDir staged = unfinishedFolder(dataFolder);
        const QDir folder(staged.path());
        writeFileWhole(folder.filePath(kStaged),
                       (what + QLatin1Char('\n') + now.toString(Qt::ISODate)).toUtf8());
        if (!folder.mkdir(kIncoming) || !folder.mkdir(kReplaced))
            throw InOutError(
                QStringLiteral("Не удалось создать папку в «%1»").arg(shown(staged.path())));
        writeDataSet(copy.data(), folder.filePath(kIncoming));
        syncFolder(folder.filePath(kIncoming));
        syncFolder(folder.path());
        renamePath(staged.path(), restore);
        staged.setAutoRemove(false);
    }
    step();
    // The commit: from here on the restore is completed, at the next start if need be.
    try {
        renamePath(QDir(restore).filePath(kStaged), QDir(restore).filePath(kCommitted));
    } catch (const InOutError&) {
        QDir(restore).removeRecursively();
        throw;
    }
    syncFolder(restore);
    step();
    try {
        return complete(dataFolder, now, step);
    } catch (const InOutError& error) {
        throw InOutError(error.message() +
                         QStringLiteral(". Восстановление будет завершено при следующем запуске "
                                        "программы."));
    }
}

QString finishInterruptedRestore(const QString& dataFolder) {
    const QDir restore(restoreFolder(dataFolder));
    if (!pathTaken(restore.path()))
        return {};
    if (pathTaken(restore.filePath(kCommitted))) {
        const Staged staged = readStaged(restore.filePath(kCommitted));
        const QString kept = complete(dataFolder, staged.when, [] {});
        return QStringLiteral("Восстановление %1 было прервано и завершено.").arg(staged.what) +
               (kept.isEmpty()
                    ? QString()
                    : QStringLiteral(" Прежние данные сохранены в копии «%1».")
                          .arg(shown(QDir(DailyCopies(dataFolder).folder()).filePath(kept))));
    }
    // Not committed: the folder's files were never touched.
    QString told;
    if (pathTaken(restore.filePath(kStaged)))
        told = QStringLiteral("Восстановление %1 было прервано и отменено. Данные оставлены "
                              "прежними.")
                   .arg(readStaged(restore.filePath(kStaged)).what);
    removeFolder(restore.path());
    return told;
}

} // namespace luneta
