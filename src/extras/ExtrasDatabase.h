#pragma once

#include "diary/DayExtras.h"
#include "store/FolderChanges.h"

#include <QDate>
#include <QList>
#include <QMap>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

// The day extras (a note, the "disturbed" mark and her other observations) of every profile's
// diary days, in the SQLite file "luneta.db" beside the two data files. The fixed records of the
// data files have no room for them, and those files stay byte for byte as they are.
namespace luneta {

class OwnerLock;

// The shown profile's working copy of extras, which replaces its stored rows.
struct ShownExtras {
    QString profile;
    DayExtras extras;
};

class ExtrasDatabase {
public:
    static const QString kFileName;
    // 1: notes and marks; 2: her other observations of a day too.
    static constexpr int kSchemaVersion = 2;

    explicit ExtrasDatabase(const QString& folder);
    ~ExtrasDatabase();
    ExtrasDatabase(const ExtrasDatabase&) = delete;
    ExtrasDatabase& operator=(const ExtrasDatabase&) = delete;

    QString path() const;

    // Opens the database, creating a missing one, and keeps it open and locked for this run, so
    // that a second running copy sees it in use. A file that fails SQLite's quick check counts as
    // damaged. Returns the warning to show when it cannot be used; the notes then stay empty and
    // the file is left untouched. A damaged file, or one of a newer schema, is refused: the next
    // save keeps it aside. One in use by another copy, or that the file system keeps from being
    // read (a folder in the place of the file or of its journal, no access), is left alone for
    // this run: the saves skip it. Opening again after a refusal tries anew.
    QString open();
    // Closes the database and opens the file anew, as open() does, and returns its warning. For
    // a caller that finds the file replaced from outside: what was read or staged from the old
    // file is dropped, and the next read or save works on the new one.
    QString reopen() { return open(); }
    bool usable() const { return m_state == State::Open; }
    // Whether the file was refused as damaged or newer, at the opening or by a read, stage or
    // commit that found it damaged; the next stage() then keeps it aside and starts a new one.
    bool refused() const { return m_state == State::Refused; }
    // The file in the version the last opening read or the last commit wrote; the one before
    // when SQLite finds that another file has taken its name since.
    FileIdentity version() const { return m_version; }
    // The name under which the last stage() kept a refused file aside; empty if it kept none.
    QString keptAside() const { return m_keptAside; }

    // The extras of one profile; empty when the database is not usable. Throws InOutError when
    // a read fails: rows that do not fit together, or a damaged file, refuse the database as
    // damaged; another failure leaves it alone for this run.
    DayExtras read(const QString& profile);

    // The first half of a save, in one transaction that nobody sees before commit(): the rows
    // of profiles no longer in `profiles` go, and the shown profile's rows are replaced by its
    // working copy, so rows of dates no longer in its diary go too. (The diaries of the other
    // profiles have not changed since their rows were written.) A database refused as damaged
    // or newer is first moved aside under a free backup name and a new one is created; one in
    // use by another copy, or left alone for another reason, is skipped. Throws InOutError, and
    // the database is then as it was; a failure that finds the file damaged refuses it.
    void stage(const QStringList& profiles, const std::optional<ShownExtras>& shown);
    // The diaries the stored extras belong to were not loaded (a first start over an existing
    // database, refused or missing data files): rather than pruned against a diary they do not
    // belong to, the extras are kept aside at the next save, if there are any.
    void keepAsideAtNextSave() { m_keepAside = true; }
    // Makes the staged save durable. Throws InOutError, as stage() does.
    void commit();
    // Drops the staged save.
    void rollback();

private:
    // Unavailable: left alone for this run, neither read nor written.
    enum class State { Closed, Open, Refused, Unavailable };
    struct Refusal;

    void openConnection();
    void close();
    // Each returns the error of the statement that failed, if one did, with nothing changed.
    std::optional<QSqlError> createSchema();
    // Brings a file of an older `version` up to this one in place.
    std::optional<QSqlError> upgradeSchema(int version);
    std::optional<QSqlError> inOneTransaction(const QStringList& statements);
    void prepareRead();
    DayExtras readRows(const QString& profile);
    void writeStaged(const QStringList& profiles, const std::optional<ShownExtras>& shown);
    void moveAside();
    bool holdsExtras();
    int systemCode() const;
    // The version of the file at its name now, if it is still the file held open.
    void rememberVersion();
    // Throws what the failed statement shows: damage, or another failure.
    [[noreturn]] void raise(const QSqlError& error) const;
    // The cause of a failure in Russian: a folder or the system's reason where the file system
    // is in the way, else SQLite's reason, never its English text.
    QString causeOf(const QSqlError& error, int systemCode) const;

    const QString m_folder;
    QString m_connection;
    std::unique_ptr<OwnerLock> m_lock;
    std::optional<QSqlQuery> m_readQuery;
    State m_state = State::Closed;
    bool m_staged = false;
    bool m_keepAside = false;
    QString m_keptAside;
    FileIdentity m_version;
};

} // namespace luneta
