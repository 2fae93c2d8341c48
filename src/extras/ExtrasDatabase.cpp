#include "extras/ExtrasDatabase.h"

#include "extras/SqliteCause.h"
#include "platform/Conversions.h"
#include "platform/Errors.h"
#include "platform/OwnerLock.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <sqlite3.h>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace luneta {

const QString ExtrasDatabase::kFileName = QStringLiteral("luneta.db");

namespace {

const QString kDayFormat = QStringLiteral("yyyy-MM-dd");

// SQLite's primary result codes that call for words of their own.
enum SqliteCode {
    kPerm = 3,
    kBusy = 5,
    kLocked = 6,
    kNoMem = 7,
    kReadOnly = 8,
    kIoErr = 10,
    kCorrupt = 11,
    kFull = 13,
    kCantOpen = 14,
    kNotADb = 26,
};

int primaryCode(const QSqlError& error) {
    bool ok = false;
    const int code = error.nativeErrorCode().toInt(&ok);
    // An extended code keeps its primary one in the low byte.
    return ok ? code & 0xff : -1;
}

// Another connection holds the lock.
bool inUse(const QSqlError& error) {
    const int code = primaryCode(error);
    return code == kBusy || code == kLocked;
}

const QString kBrokenStructure = QStringLiteral("нарушена структура базы данных");

// The fault of a file SQLite finds damaged, from its primary result code; empty for any other
// failure.
QString faultOf(int code) {
    switch (code) {
    case kCorrupt:
        return kBrokenStructure;
    case kNotADb:
        return QStringLiteral("это не файл базы данных");
    default:
        return {};
    }
}

QString damageOf(const QSqlError& error) {
    return faultOf(primaryCode(error));
}

// A statement that failed for a reason other than damage, with the system's reason (an errno
// value) that SQLite keeps for a failed file operation.
struct Failure {
    QSqlError error;
    int systemCode = 0;
};

// Content that this program does not write.
struct Damage {
    QString fault;
};

QString shown(const QString& path) {
    return QDir::toNativeSeparators(path);
}

QDate dayOf(QByteArrayView iso) {
    if (iso.size() != 10 || iso[4] != '-' || iso[7] != '-')
        return {};
    return QDate(digitsAt(iso, 0, 4), digitsAt(iso, 5, 2), digitsAt(iso, 8, 2));
}

QString damagedWarning(const QString& file, const QString& fault) {
    return QStringLiteral("Файл заметок «%1» повреждён или не читается: %2. Заметки и отметки "
                          "«нарушено» не показаны; файл оставлен без изменений, при сохранении "
                          "он будет сохранён с расширением .bak.")
        .arg(shown(file), fault);
}

QString unavailableWarning(const QString& file, const QString& cause) {
    return QStringLiteral("Файл заметок «%1» недоступен: %2. Заметки и отметки «нарушено» не "
                          "показаны и в этом сеансе не сохраняются; файл оставлен без изменений. "
                          "Устраните причину и запустите программу снова.")
        .arg(shown(file), cause);
}

QString writeFailed(const QString& file, const QString& cause) {
    return QStringLiteral("Не удалось записать файл «%1»: %2").arg(shown(file), cause);
}

QString damagedCause(const QString& fault) {
    return QStringLiteral("файл повреждён (%1)").arg(fault);
}

// What keeps SQLite from the file on the file system's side: a folder where the file, its
// journal or its lock belongs, or no access to the file or its folder. Empty when none is seen.
QString fileSystemCause(const QString& file) {
    for (const char* suffix : {"", "-journal", "-wal", "-shm", ".lock"})
        if (const QString name = file + QLatin1String(suffix); QFileInfo(name).isDir())
            return folderInPlaceOf(name);
#ifdef Q_OS_UNIX
    const QByteArray native = QFile::encodeName(file);
    if (::access(native.constData(), F_OK) == 0 && ::access(native.constData(), R_OK | W_OK) != 0)
        return systemErrorText(errno);
    if (::access(QFile::encodeName(QFileInfo(file).absolutePath()).constData(), W_OK | X_OK) != 0)
        return systemErrorText(errno);
#endif
    return {};
}

QString uniqueConnectionName() {
    static std::atomic<int> next{0};
    return QStringLiteral("luneta-extras-%1").arg(next++);
}

} // namespace

// Thrown while opening when the file cannot be used; carries the warning and the state it leaves.
struct ExtrasDatabase::Refusal {
    QString warning;
    State state;
};

ExtrasDatabase::ExtrasDatabase(const QString& folder) : m_folder(folder) {}

ExtrasDatabase::~ExtrasDatabase() {
    close();
}

QString ExtrasDatabase::path() const {
    return QDir(m_folder).filePath(kFileName);
}

void ExtrasDatabase::close() {
    if (m_connection.isEmpty()) {
        m_lock.reset();
        return;
    }
    m_readQuery.reset();
    {
        QSqlDatabase db = QSqlDatabase::database(m_connection, false);
        if (m_staged)
            QSqlQuery(db).exec(QStringLiteral("ROLLBACK"));
        db.close();
    }
    QSqlDatabase::removeDatabase(m_connection);
    m_connection.clear();
    m_staged = false;
    m_lock.reset();
}

QString ExtrasDatabase::open() {
    close();
    // Seen before SQLite opens it: a file that takes the name meanwhile is never taken for the
    // one read.
    m_version = FileIdentity::at(path());
    try {
        openConnection();
        prepareRead();
        m_state = State::Open;
        // After the opening's own writes: a new file's tables, an upgrade.
        rememberVersion();
        return {};
    } catch (const Refusal& refusal) {
        close();
        m_state = refusal.state;
        // An empty file that SQLite made before it failed is this program's too.
        if (!m_version.regular)
            m_version = FileIdentity::at(path());
        return refusal.warning;
    }
}

void ExtrasDatabase::openConnection() {
    const QString file = path();
    const auto damaged = [&](const QString& fault) {
        return Refusal{damagedWarning(file, fault), State::Refused};
    };
    // What keeps the file from being read says nothing of its content: it is never set aside.
    const auto unavailable = [&](const QString& cause) {
        return Refusal{unavailableWarning(file, cause), State::Unavailable};
    };
    if (QFileInfo(file).isDir())
        throw unavailable(folderInPlaceOf(file));
    const Refusal busy{QStringLiteral("Файл заметок «%1» занят другой запущенной копией "
                                      "программы. Заметки и отметки «нарушено» не показаны и в "
                                      "этом сеансе не сохраняются. Закройте другую копию и "
                                      "запустите программу снова.")
                           .arg(shown(file)),
                       State::Unavailable};
    // One running copy owns the notes: a second one would write over the first one's notes.
    // The lock goes with the process, so a crash leaves no lock that counts.
    m_lock = std::make_unique<OwnerLock>(file + QStringLiteral(".lock"));
    if (const OwnerLock::Outcome outcome = m_lock->take(); outcome != OwnerLock::Outcome::Taken) {
        m_lock.reset();
        if (outcome == OwnerLock::Outcome::Held)
            throw busy;
        const QString cause = fileSystemCause(file);
        throw unavailable(
            cause.isEmpty()
                ? QStringLiteral("не удалось создать файл блокировки «%1.lock»").arg(shown(file))
                : cause);
    }

    m_connection = uniqueConnectionName();
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connection);
    db.setDatabaseName(file);
    // A copy that holds the file must be reported at once, not waited for.
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=0"));
    const auto refuse = [&](const QSqlError& error) {
        if (inUse(error))
            return busy;
        if (const QString fault = damageOf(error); !fault.isEmpty())
            return damaged(fault);
        return unavailable(causeOf(error, systemCode()));
    };
    if (!db.open())
        throw refuse(db.lastError());
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'")))
        throw refuse(q.lastError());
    QStringList tables;
    while (q.next())
        tables << q.value(0).toString();
    if (tables.isEmpty()) {
        if (const std::optional<QSqlError> error = createSchema())
            throw inUse(*error)
                ? busy
                : unavailable(QStringLiteral("не удалось создать таблицы заметок: %1")
                                  .arg(causeOf(*error, systemCode())));
        return;
    }
    if (!tables.contains(QStringLiteral("schema_version")) ||
        !tables.contains(QStringLiteral("day_extras")))
        throw damaged(QStringLiteral("в нём нет таблиц заметок"));
    if (!q.exec(QStringLiteral("SELECT version FROM schema_version")) || !q.next())
        throw damaged(QStringLiteral("не указана версия"));
    const int version = q.value(0).toInt();
    if (version > kSchemaVersion)
        throw Refusal{QStringLiteral("Файл заметок «%1» записан более новой версией программы "
                                     "(версия %2). Заметки и отметки «нарушено» не показаны; "
                                     "файл оставлен без изменений, при сохранении он будет "
                                     "сохранён с расширением .bak.")
                          .arg(shown(file))
                          .arg(version),
                      State::Refused};
    if (version < 1)
        throw damaged(QStringLiteral("неверная версия %1").arg(version));
    // SQLite answers a query over a damaged page without an error, leaving rows out, and fails
    // only the writes that reach it: the whole file is checked before it is trusted.
    if (!q.exec(QStringLiteral("PRAGMA quick_check(1)")) || !q.next())
        throw refuse(q.lastError());
    if (q.value(0).toString() != QLatin1String("ok"))
        throw damaged(kBrokenStructure);
    q.finish();
    if (version < kSchemaVersion)
        if (const std::optional<QSqlError> error = upgradeSchema(version))
            throw inUse(*error)
                ? busy
                : unavailable(QStringLiteral("не удалось обновить таблицы заметок: %1")
                                  .arg(causeOf(*error, systemCode())));
}

namespace {

// The first schema: a note and the mark of each day.
const char* const kVersion1[] = {
    "CREATE TABLE schema_version (version INTEGER NOT NULL)",
    "INSERT INTO schema_version (version) VALUES (1)",
    "CREATE TABLE day_extras (profile TEXT NOT NULL, day TEXT NOT NULL, "
    "note TEXT NOT NULL DEFAULT '', disturbed INTEGER NOT NULL DEFAULT 0, "
    "PRIMARY KEY (profile, day)) WITHOUT ROWID",
};

// Her other observations of a day, by the values of their types; NULL where she recorded no
// bleeding or mucus. A new file is made by the same steps as an old one is brought up to date,
// so that both come out alike.
const char* const kVersion2[] = {
    "ALTER TABLE day_extras ADD COLUMN bleeding INTEGER",
    "ALTER TABLE day_extras ADD COLUMN mucus INTEGER",
    "ALTER TABLE day_extras ADD COLUMN ovulation_test INTEGER NOT NULL DEFAULT 0",
    "ALTER TABLE day_extras ADD COLUMN intimacy INTEGER NOT NULL DEFAULT 0",
    "UPDATE schema_version SET version = 2",
};

// The observations of a row as the read gives them: one character each, '-' for none.
constexpr qsizetype kMarks = 5;

std::optional<signed char> observed(char c, char highest) {
    if (c == '-')
        return -1;
    if (c < '0' || c > highest)
        return std::nullopt;
    return static_cast<signed char>(c - '0');
}

QVariant storedValue(signed char value) {
    return value < 0 ? QVariant() : QVariant(int{value});
}

} // namespace

std::optional<QSqlError> ExtrasDatabase::createSchema() {
    QStringList statements;
    for (const char* statement : kVersion1)
        statements << QString::fromLatin1(statement);
    for (const char* statement : kVersion2)
        statements << QString::fromLatin1(statement);
    return inOneTransaction(statements);
}

std::optional<QSqlError> ExtrasDatabase::upgradeSchema(int version) {
    // Every step at once or none: a failure leaves the file as it was, to be tried again.
    QStringList statements;
    if (version < 2)
        for (const char* statement : kVersion2)
            statements << QString::fromLatin1(statement);
    return inOneTransaction(statements);
}

std::optional<QSqlError> ExtrasDatabase::inOneTransaction(const QStringList& statements) {
    QSqlQuery q(QSqlDatabase::database(m_connection, false));
    const auto failed = [&] {
        const QSqlError error = q.lastError();
        q.exec(QStringLiteral("ROLLBACK"));
        return error;
    };
    if (!q.exec(QStringLiteral("BEGIN IMMEDIATE")))
        return q.lastError();
    for (const QString& statement : statements)
        if (!q.exec(statement))
            return failed();
    if (!q.exec(QStringLiteral("COMMIT")))
        return failed();
    return std::nullopt;
}

void ExtrasDatabase::prepareRead() {
    // A profile's rows as three texts, read as bytes, by a query prepared once, with the
    // opening: reading row by row, joining each row's fields, or letting the driver convert the
    // text to UTF-16, costs more than the data files' load. The aggregates of one query see the
    // rows in the same order: the days ("yyyy-MM-dd", 10 bytes each), the marks and observations
    // (5 bytes each: the mark 0 or 1, the bleeding, the mucus, the ovulation test and intimacy,
    // a digit each, '-' for no bleeding or mucus) and the notes (cleaned notes hold no control
    // characters, so the separator cannot occur in them).
    m_readQuery.emplace(QSqlDatabase::database(m_connection, false));
    m_readQuery->setForwardOnly(true);
    m_readQuery->prepare(QStringLiteral(
        "SELECT count(*), CAST(group_concat(day, '') AS BLOB), "
        "CAST(group_concat(CASE WHEN disturbed <> 0 THEN '1' ELSE '0' END || "
        "coalesce(bleeding, '-') || coalesce(mucus, '-') || ovulation_test || "
        "CASE WHEN intimacy <> 0 THEN '1' ELSE '0' END, '') AS BLOB), "
        "CAST(group_concat(note, char(30)) AS BLOB) FROM day_extras WHERE profile = ?"));
}

DayExtras ExtrasDatabase::read(const QString& profile) {
    if (m_state != State::Open)
        return {};
    try {
        return readRows(profile);
    } catch (const Damage& damage) {
        close();
        m_state = State::Refused;
        throw InOutError(damagedWarning(path(), damage.fault));
    } catch (const Failure& failure) {
        // The working copy would lack the notes that were not read: a save must not write it.
        close();
        m_state = State::Unavailable;
        throw InOutError(unavailableWarning(path(), causeOf(failure.error, failure.systemCode)));
    }
}

DayExtras ExtrasDatabase::readRows(const QString& profile) {
    DayExtras extras;
    QSqlQuery& q = *m_readQuery;
    q.bindValue(0, profile);
    if (!q.exec() || !q.next())
        raise(q.lastError());
    constexpr qsizetype kDay = 10;
    const qsizetype rows = q.value(0).toLongLong();
    const QByteArray days = q.value(1).toByteArray();
    const QByteArray marks = q.value(2).toByteArray();
    const QByteArray notes = q.value(3).toByteArray();
    q.finish();
    // Rows that do not fit together can only come from another writer: refused like a damaged
    // file, and kept aside at the save.
    const Damage unmatched{QStringLiteral("строки заметок не согласованы")};
    if (days.size() != rows * kDay || marks.size() != rows * kMarks ||
        (rows == 0 && !notes.isEmpty()))
        throw unmatched;
    qsizetype at = 0;
    for (qsizetype row = 0; row < rows; ++row) {
        qsizetype end = notes.indexOf('\x1e', at);
        if ((end < 0) != (row == rows - 1))
            throw unmatched;
        if (end < 0)
            end = notes.size();
        const char* const mark = marks.constData() + row * kMarks;
        const std::optional<signed char> bleeding = observed(mark[1], '4');
        const std::optional<signed char> mucus = observed(mark[2], '4');
        const std::optional<signed char> test = observed(mark[3], '2');
        if (!bleeding || !mucus || !test || *test < 0)
            throw unmatched;
        const QDate day = dayOf(QByteArrayView(days).sliced(row * kDay, kDay));
        if (day.isValid())
            extras.insert(extras.cend(), day,
                          DayExtra{QString::fromUtf8(QByteArrayView(notes).sliced(at, end - at)),
                                   mark[0] == '1',
                                   {static_cast<Bleeding>(*bleeding), static_cast<Mucus>(*mucus),
                                    static_cast<OvulationTest>(*test), mark[4] == '1'}});
        at = end + 1;
    }
    return extras;
}

void ExtrasDatabase::moveAside() {
    const QString file = path();
    QString backup = file + QStringLiteral(".bak");
    for (int n = 1; QFileInfo::exists(backup); ++n)
        backup = QStringLiteral("%1.%2.bak").arg(file).arg(n);
    if (std::rename(QFile::encodeName(file).constData(), QFile::encodeName(backup).constData()) !=
        0) {
        const int code = errno;
        throw InOutError(QStringLiteral("Не удалось переименовать файл «%1» в «%2»: %3")
                             .arg(shown(file), shown(backup), systemErrorText(code)));
    }
    m_keptAside = backup;
}

bool ExtrasDatabase::holdsExtras() {
    QSqlQuery q(QSqlDatabase::database(m_connection, false));
    if (!q.exec(QStringLiteral("SELECT 1 FROM day_extras LIMIT 1")))
        raise(q.lastError());
    return q.next();
}

namespace {

sqlite3* connectionOf(const QString& connection) {
    const QVariant handle = QSqlDatabase::database(connection, false).driver()->handle();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3* const*>(handle.constData());
}

} // namespace

int ExtrasDatabase::systemCode() const {
    sqlite3* const connection = connectionOf(m_connection);
    return connection ? sqlite3_system_errno(connection) : 0;
}

void ExtrasDatabase::rememberVersion() {
    const FileIdentity now = FileIdentity::at(path());
    // Asked after the look at the name, so that a file replaced in between counts as moved.
    sqlite3* const connection = connectionOf(m_connection);
    int moved = 0;
    if (connection &&
        sqlite3_file_control(connection, "main", SQLITE_FCNTL_HAS_MOVED, &moved) == SQLITE_OK &&
        moved != 0)
        return;
    m_version = now;
}

void ExtrasDatabase::raise(const QSqlError& error) const {
    if (QString fault = damageOf(error); !fault.isEmpty())
        throw Damage{std::move(fault)};
    throw Failure{error, systemCode()};
}

QString ExtrasDatabase::causeOf(const QSqlError& error, int systemCode) const {
    bool ok = false;
    const int code = error.nativeErrorCode().toInt(&ok);
    return ok ? sqliteCause(code, systemCode, path())
              : QStringLiteral("нет доступа к базе данных SQLite");
}

QString sqliteCause(int extendedCode, int systemCode, const QString& file) {
    // An extended code keeps its primary one in the low byte.
    const int code = extendedCode & 0xff;
    if (const QString fault = faultOf(code); !fault.isEmpty())
        return damagedCause(fault);
    if (code == kFull)
        return systemErrorText(ENOSPC);
    if (code == kBusy || code == kLocked)
        return systemErrorText(EBUSY);
    if (code == kNoMem)
        return QStringLiteral("не хватило памяти");
    if (const QString cause = fileSystemCause(file); !cause.isEmpty())
        return cause;
    // SQLite keeps the system's reason only for these; for the others it may be an old one.
    if ((code == kIoErr || code == kCantOpen) && systemCode != 0)
        return systemErrorText(systemCode);
    switch (code) {
    case kPerm:
        return systemErrorText(EACCES);
    case kReadOnly:
        return QStringLiteral("файл открыт только для чтения");
    case kIoErr:
        return systemErrorText(EIO);
    case kCantOpen:
        return QStringLiteral("файл не открывается");
    default:
        return QStringLiteral("ошибка SQLite с кодом %1").arg(extendedCode);
    }
}

void ExtrasDatabase::stage(const QStringList& profiles,
                           const std::optional<ShownExtras>& shownCopy) {
    m_keptAside.clear();
    if (m_state == State::Unavailable)
        return;
    try {
        if (m_keepAside && m_state == State::Open && holdsExtras()) {
            close();
            m_state = State::Refused;
        }
        m_keepAside = false;
        if (m_state == State::Refused) {
            // The refused file is kept, never written over.
            moveAside();
            m_state = State::Closed;
        }
        if (m_state == State::Closed) {
            const QString warning = open();
            if (m_state != State::Open)
                throw InOutError(warning);
        }
        writeStaged(profiles, shownCopy);
    } catch (const Damage& damage) {
        close();
        m_state = State::Refused;
        throw InOutError(writeFailed(path(), damagedCause(damage.fault)));
    } catch (const Failure& failure) {
        rollback();
        throw InOutError(writeFailed(path(), causeOf(failure.error, failure.systemCode)));
    }
}

void ExtrasDatabase::writeStaged(const QStringList& profiles,
                                 const std::optional<ShownExtras>& shownCopy) {
    QSqlDatabase db = QSqlDatabase::database(m_connection, false);
    // The write lock is taken now, so a file that cannot be written fails here, before the data
    // files are touched, and their save goes on without it.
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("BEGIN IMMEDIATE")))
        raise(q.lastError());
    m_staged = true;

    // The profiles that have rows, one index step each rather than a pass over every row.
    if (!q.exec(QStringLiteral(
            "WITH RECURSIVE stored(name) AS (SELECT min(profile) FROM day_extras UNION ALL "
            "SELECT (SELECT min(profile) FROM day_extras WHERE profile > stored.name) "
            "FROM stored WHERE stored.name IS NOT NULL) "
            "SELECT name FROM stored WHERE name IS NOT NULL")))
        raise(q.lastError());
    QVariantList unlisted;
    while (q.next())
        if (!profiles.contains(q.value(0).toString()))
            unlisted << q.value(0);
    if (!unlisted.isEmpty()) {
        q.prepare(QStringLiteral("DELETE FROM day_extras WHERE profile = ?"));
        q.addBindValue(unlisted);
        if (!q.execBatch())
            raise(q.lastError());
    }
    if (!shownCopy)
        return;

    // Only what changed is written: a save that changes no note leaves the file alone.
    const DayExtras stored = readRows(shownCopy->profile);
    const QString& profile = shownCopy->profile;
    QVariantList goneNames, goneDays;
    for (auto it = stored.cbegin(); it != stored.cend(); ++it)
        if (shownCopy->extras.value(it.key()).isEmpty()) {
            goneNames << profile;
            goneDays << it.key().toString(kDayFormat);
        }
    QVariantList names, days, notes, marks, bleedings, mucuses, tests, intimacies;
    for (auto it = shownCopy->extras.cbegin(); it != shownCopy->extras.cend(); ++it) {
        if (it->isEmpty() || stored.value(it.key()) == *it)
            continue;
        names << profile;
        days << it.key().toString(kDayFormat);
        // An empty text, not NULL: the column holds text.
        notes << (it->note.isNull() ? QString::fromLatin1("") : it->note);
        marks << (it->disturbed ? 1 : 0);
        const DayObservations& seen = it->observations;
        bleedings << storedValue(static_cast<signed char>(seen.bleeding));
        mucuses << storedValue(static_cast<signed char>(seen.mucus));
        tests << static_cast<int>(seen.ovulationTest);
        intimacies << (seen.intimacy ? 1 : 0);
    }
    if (!goneNames.isEmpty()) {
        q.prepare(QStringLiteral("DELETE FROM day_extras WHERE profile = ? AND day = ?"));
        q.addBindValue(goneNames);
        q.addBindValue(goneDays);
        if (!q.execBatch())
            raise(q.lastError());
    }
    if (names.isEmpty())
        return;
    q.prepare(QStringLiteral(
        "INSERT OR REPLACE INTO day_extras (profile, day, note, disturbed, bleeding, mucus, "
        "ovulation_test, intimacy) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"));
    for (const QVariantList* column :
         {&names, &days, &notes, &marks, &bleedings, &mucuses, &tests, &intimacies})
        q.addBindValue(*column);
    if (!q.execBatch())
        raise(q.lastError());
}

void ExtrasDatabase::commit() {
    if (!m_staged)
        return;
    m_staged = false;
    QSqlError error;
    int code = 0;
    {
        QSqlQuery q(QSqlDatabase::database(m_connection, false));
        if (q.exec(QStringLiteral("COMMIT"))) {
            rememberVersion();
            return;
        }
        error = q.lastError();
        code = systemCode();
        q.exec(QStringLiteral("ROLLBACK"));
    }
    if (!damageOf(error).isEmpty()) {
        close();
        m_state = State::Refused;
    }
    throw InOutError(writeFailed(path(), causeOf(error, code)));
}

void ExtrasDatabase::rollback() {
    if (!m_staged)
        return;
    QSqlQuery(QSqlDatabase::database(m_connection, false)).exec(QStringLiteral("ROLLBACK"));
    m_staged = false;
}

} // namespace luneta
