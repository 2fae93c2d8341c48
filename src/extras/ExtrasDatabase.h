#pragma once

#include "platform/TaskThread.h"

#include <QDate>
#include <QList>
#include <QMap>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <atomic>
#include <future>
#include <memory>
#include <optional>

// The day extras (a note and the "disturbed" mark) of every profile's diary rows, in the SQLite
// file "luneta.db" beside the two data files. The fixed records of the data files have no room
// for them, and those files stay byte for byte as they are. The database's work runs on a thread
// of its own, so that opening it and reading notes can go on beside the windows and the data
// files; each call waits for its outcome, but for the opening at once and readAhead().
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

class ExtrasDatabase {
public:
    static const QString kFileName;
    static constexpr int kSchemaVersion = 1;

    explicit ExtrasDatabase(const QString& folder);
    // Also begins opening the database at once; open() then waits for that and returns its
    // outcome. For the start-up, when the windows are built meanwhile.
    struct OpenAtOnce {};
    ExtrasDatabase(const QString& folder, OpenAtOnce);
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
    QString reopen();
    bool usable() const;
    // Whether the file was refused as damaged or newer, at the opening or by a read, stage or
    // commit that found it damaged; the next stage() then keeps it aside and starts a new one.
    bool refused() const;
    // The name under which the last stage() kept a refused file aside; empty if it kept none.
    QString keptAside() const { return m_keptAside; }

    // The extras of one profile; empty when the database is not usable. Throws InOutError when
    // a read fails: rows that do not fit together, or a damaged file, refuse the database as
    // damaged; another failure leaves it alone for this run.
    DayExtras read(const QString& profile);
    // Begins reading the extras of `profile` and returns at once; the next read() takes the
    // result if it asks for the same profile (a failure of the read ahead is thrown by it in
    // any case); a save or an opening in between drops it. For a load that reads the data files
    // meanwhile.
    void readAhead(const QString& profile);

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

    // Run on the database's thread only.
    QString openHere();
    void openConnection();
    void close();
    // Returns the error of the statement that failed, if one did.
    std::optional<QSqlError> createSchema();
    void prepareRead();
    DayExtras readHere(const QString& profile);
    DayExtras readRows(const QString& profile);
    void stageHere(const QStringList& profiles, const std::optional<ShownExtras>& shown);
    void writeStaged(const QStringList& profiles, const std::optional<ShownExtras>& shown);
    void commitHere();
    void rollbackHere();
    void moveAside();
    bool holdsExtras();
    int systemCode() const;
    // Throws what the failed statement shows: damage, or another failure.
    [[noreturn]] void raise(const QSqlError& error) const;
    // The cause of a failure in Russian: a folder or the system's reason where the file system
    // is in the way, else SQLite's reason, never its English text.
    QString causeOf(const QSqlError& error, int systemCode) const;

    // A read begun ahead whose outcome is not taken yet.
    struct ReadingAhead {
        QString profile;
        std::future<DayExtras> extras;
    };

    const QString m_folder;
    QString m_connection;
    std::unique_ptr<OwnerLock> m_lock;
    std::optional<QSqlQuery> m_readQuery;
    std::atomic<State> m_state = State::Closed;
    bool m_staged = false;
    std::atomic<bool> m_keepAside = false;
    QString m_keptAside;
    std::future<QString> m_opening;
    std::optional<ReadingAhead> m_readingAhead;
    // Last: it ends, running what is queued, before the members its tasks use go.
    TaskThread m_thread;
};

} // namespace luneta
