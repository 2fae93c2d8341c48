#pragma once

#include <QDate>
#include <QList>
#include <QMap>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <thread>

// The day extras (a note and the "disturbed" mark) of every profile's diary rows, in the SQLite
// file "luneta.db" beside the two data files. The fixed records of the data files have no room
// for them, and those files stay byte for byte as they are.
namespace luneta {

class OwnerLock;

struct DayExtra {
    QString note;
    bool disturbed = false;

    bool isEmpty() const { return note.isEmpty() && !disturbed; }
    bool operator==(const DayExtra&) const = default;
};

// One profile's extras by the date of the diary row.
using DayExtras = QMap<QDate, DayExtra>;

// The shown profile's working copy of extras, which replaces its stored rows.
struct ShownExtras {
    QString profile;
    DayExtras extras;
};

// Loads the SQLite driver in the background while the windows are built: the database is
// opened when the main window shows, and loading the driver is most of what that costs.
class DriverPreload {
public:
    DriverPreload();
    ~DriverPreload();
    DriverPreload(const DriverPreload&) = delete;
    DriverPreload& operator=(const DriverPreload&) = delete;

private:
    std::thread m_thread;
};

class ExtrasDatabase {
public:
    static const QString kFileName;
    static constexpr int kSchemaVersion = 1;

    explicit ExtrasDatabase(const QString& folder);
    ~ExtrasDatabase();
    ExtrasDatabase(const ExtrasDatabase&) = delete;
    ExtrasDatabase& operator=(const ExtrasDatabase&) = delete;

    QString path() const;

    // Opens the database, creating a missing one, and keeps it open and locked for this run, so
    // that a second running copy sees it in use. Returns the warning to show when it cannot be
    // used (damaged, unreadable, of a newer schema, or in use by another copy); the notes then
    // stay empty and the file is left untouched. Opening again after a refusal tries anew.
    QString open();
    bool usable() const { return m_state == State::Open; }

    // The extras of one profile; empty when the database is not usable. Throws InOutError when
    // a read fails; rows that do not fit together refuse the database as damaged.
    DayExtras read(const QString& profile);

    // The first half of a save, in one transaction that nobody sees before commit(): the rows
    // of profiles no longer in `profiles` go, and the shown profile's rows are replaced by its
    // working copy, so rows of dates no longer in its diary go too. (The diaries of the other
    // profiles have not changed since their rows were written.) A database refused as damaged
    // or newer is first moved aside under a free backup name and a new one is created; one in
    // use by another copy is left alone, and the save skips it. Throws InOutError, and the
    // database is then as it was.
    void stage(const QStringList& profiles, const std::optional<ShownExtras>& shown);
    // The diaries the stored extras belong to were not loaded (a first start over an existing
    // database, refused or missing data files): rather than pruned against a diary they do not
    // belong to, the extras are kept aside at the next save, if there are any.
    void keepAsideAtNextSave() { m_keepAside = true; }
    // Makes the staged save durable. Throws InOutError.
    void commit();
    // Drops the staged save.
    void rollback();

private:
    enum class State { Closed, Open, Refused, InUse };

    void openConnection();
    void close();
    void createSchema();
    void moveAside();
    bool holdsExtras();

    QString m_folder;
    QString m_connection;
    std::unique_ptr<OwnerLock> m_lock;
    std::optional<QSqlQuery> m_readQuery;
    State m_state = State::Closed;
    bool m_staged = false;
    bool m_keepAside = false;
};

} // namespace luneta
