// One step of tools/kill-loop.sh: prepares a data folder, runs a save (or a start) that a timer
// kills at a given moment, or judges what the next start then finds.
//
//   save-driver prepare SCENARIO FOLDER
//   save-driver act SCENARIO FOLDER DELAY_US   killed after DELAY_US µs (never when negative);
//                                              prints how long the step took when not killed
//   save-driver check SCENARIO FOLDER          prints how far the step got, then old, new or
//                                              "other: <why>"
//   save-driver check daily FOLDER BEFORE AFTER   BEFORE: the folder as prepared; AFTER: as an
//                                              undisturbed step leaves it
//
// Scenarios: "sync" keeps another device's version as a copy, then saves her three profiles
// over it, as the answer «Сохранить поверх» does (the other answers do a part of the same);
// "delete" saves the deletion of one of three profiles; "refused" is the first save
// after a start that refused damaged files, with older backups in the folder; "orphan" is a
// start that finds "save.dat" without "profile.dat" and an older backup; "daily" is the main
// window's save of an edit to 100 full profiles with notes on the day's first save: the check
// that the files are still the ones read, the save of the data files and the notes, then the
// day's copy and the removal of copies no longer kept, among older dated copies.

#include "NotesFolder.h"
#include "backup/DailyCopies.h"
#include "backup/DataSet.h"
#include "extras/DiarySave.h"
#include "extras/ExtrasDatabase.h"
#include "platform/Errors.h"
#include "store/DataFiles.h"
#include "store/FolderChanges.h"
#include "store/ProfileCommands.h"
#include "store/Store.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QMap>
#include <QTemporaryDir>
#include <QTextStream>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <ctime>
#include <functional>

using namespace luneta;

namespace {

using Content = QMap<QString, QByteArray>;

const QStringList kDataFiles = {QStringLiteral("profile.dat"), QStringLiteral("save.dat")};

Content contentOf(const QString& folder) {
    Content content;
    const QDir dir(folder);
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden)) {
        QFile file(dir.filePath(name));
        content[name] =
            file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
    }
    return content;
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        std::exit(2);
    }
}

// Three profiles with a full year of measurements each.
void fillThreeProfiles(Store& store) {
    store.startNewList();
    appendProfile(store.ProfileList, QStringLiteral("Вторая"));
    appendProfile(store.ProfileList, QStringLiteral("Третья"));
    for (int k = 1; k <= 3; ++k) {
        TProfile& p = store.Profiles(k);
        p.Name.assign(QStringLiteral("Профиль %1").arg(k));
        p.CycleLong = 26 + k;
        p.MeasTime.assign(QStringLiteral("07:0%1").arg(k));
        p.DataCount = kMaxRows;
        for (int j = 1; j <= kMaxRows; ++j) {
            TMeasurement& m = p.slot(j);
            m.Date.assign(QDate(2007, 1, 1).addDays(j - 1).toString(QStringLiteral("dd.MM.yyyy")));
            m.Time.assign(QStringLiteral("07:00"));
            m.CycleDay.assign(QString::number((j + k) % 28 + 1));
            m.Temp.assign(QStringLiteral("36,%1").arg((j * k) % 10));
        }
    }
}

void prepare(const QString& scenario, const QString& folder) {
    Store store;
    fillThreeProfiles(store);
    DataFiles(folder).save(store);
    const QDir dir(folder);
    if (scenario == QLatin1String("refused")) {
        QFile list(dir.filePath(QStringLiteral("profile.dat")));
        list.open(QIODevice::ReadWrite);
        list.seek(3136);
        list.write(QByteArray(4, '\0')); // a profile count of 0
        writeFile(dir.filePath(QStringLiteral("profile.dat.bak")), "older list");
        writeFile(dir.filePath(QStringLiteral("save.dat.bak")), "older diaries");
    } else if (scenario == QLatin1String("orphan")) {
        QFile::remove(dir.filePath(QStringLiteral("profile.dat")));
        writeFile(dir.filePath(QStringLiteral("save.dat.bak")), "older diaries");
    } else if (scenario == QLatin1String("sync")) {
        // Another device's version: a profile fewer than the window holds.
        removeProfile(store, 2);
        DataFiles(folder).save(store);
    }
}

const QDateTime kSyncTime(QDate(2024, 6, 20), QTime(8, 0));

// The step that is killed; `armed` runs just before its file work begins.
void act(const QString& scenario, const QString& folder, const std::function<void()>& armed) {
    Store store;
    DataFiles files(folder);
    if (scenario == QLatin1String("sync")) {
        // Her three profiles over the other version, answered «Сохранить поверх»: the other
        // version is kept as a copy before anything is written.
        fillThreeProfiles(store);
        armed();
        DailyCopies(folder).keepCopy(readCurrentData(folder, Missing::Allowed), kSyncTime, true,
                                     QStringLiteral("другая версия"));
        files.save(store);
        return;
    }
    if (scenario == QLatin1String("orphan")) {
        armed();
        files.load(store);
        return;
    }
    try {
        files.load(store);
    } catch (const InOutError&) {
        // The refused start: the store is in the first-start state, as the window shows it.
    }
    if (scenario == QLatin1String("delete"))
        removeProfile(store, 2);
    armed();
    files.save(store);
}

struct Start {
    bool loaded = false;
    Content dataFiles;
};

// What a start finds in the folder: whether the load succeeded and the data files after it.
Start start(const QString& folder) {
    Start result;
    Store store;
    try {
        DataFiles(folder).load(store);
        result.loaded = true;
    } catch (const InOutError&) {
    }
    const Content content = contentOf(folder);
    for (const QString& name : kDataFiles)
        if (content.contains(name))
            result.dataFiles[name] = content[name];
    return result;
}

bool operator==(const Start& a, const Start& b) {
    return a.loaded == b.loaded && a.dataFiles == b.dataFiles;
}

// How far the killed step got, from what it left in the folder.
QString stage(const QString& scenario, const QString& folder) {
    const QDir dir(folder);
    const auto has = [&](const char* name) { return QFile::exists(dir.filePath(name)); };
    const int pending = int(has("save.dat.new")) + int(has("profile.dat.new"));
    if (scenario == QLatin1String("orphan")) {
        if (has("save.dat"))
            return has("save.dat.1.bak") ? QStringLiteral("kept") : QStringLiteral("before");
        return pending > 0 ? QStringLiteral("writing") : QStringLiteral("moved");
    }
    if (has("data.commit"))
        return pending == 2   ? QStringLiteral("committed")
               : pending == 1 ? QStringLiteral("between-renames")
                              : QStringLiteral("renamed");
    return pending > 0 ? QStringLiteral("writing") : QStringLiteral("before");
}

// The "sync" scenario: the data files are the other version or hers, never a mix; once hers
// are in place, the other version lies whole in a copy; a copy, if any, is never partial.
QString checkSync(const QString& folder) {
    QTemporaryDir before, after;
    prepare(QStringLiteral("sync"), before.path());
    prepare(QStringLiteral("sync"), after.path());
    act(QStringLiteral("sync"), after.path(), [] {});
    const Start theirs = start(before.path());
    const Start hers = start(after.path());
    const DataSet theirData = readCurrentData(before.path(), Missing::Allowed);
    const Start found = start(folder);
    const DailyCopies copies(folder);
    const QList<BackupCopy> kept = copies.copies();
    if (kept.size() > 1)
        return QStringLiteral("other: %1 copies").arg(kept.size());
    if (!kept.isEmpty()) {
        const Content copy = contentOf(QDir(copies.folder()).filePath(kept.first().name));
        for (int i = 0; i < DataSet::fileNames().size(); ++i)
            if (copy.value(DataSet::fileNames()[i]) != theirData.file(i))
                return QStringLiteral("other: the copy's %1 is not the other version's")
                    .arg(DataSet::fileNames()[i]);
    }
    for (const QString& name : contentOf(folder).keys())
        if (name.endsWith(QLatin1String(".new")) || name == QLatin1String("data.commit"))
            return QStringLiteral("other: %1 left over").arg(name);
    if (found == theirs)
        return QStringLiteral("old");
    if (found == hers)
        return kept.isEmpty() ? QStringLiteral("other: hers saved, the other version lost")
                              : QStringLiteral("new");
    return QStringLiteral("other: an unexpected pair");
}

QString check(const QString& scenario, const QString& folder) {
    if (scenario == QLatin1String("sync"))
        return checkSync(folder);
    QTemporaryDir before, after;
    prepare(scenario, before.path());
    const Content prepared = contentOf(before.path());
    const Start old = start(before.path());
    prepare(scenario, after.path());
    act(scenario, after.path(), [] {});
    const Start fresh = start(after.path());

    const bool orphanStillThere = QFile::exists(QDir(folder).filePath(QStringLiteral("save.dat")));
    const Start found = start(folder);
    const Content content = contentOf(folder);
    for (const QString& name : content.keys())
        if (name.endsWith(QLatin1String(".new")) || name == QLatin1String("data.commit"))
            return QStringLiteral("other: %1 left over").arg(name);
    for (auto it = prepared.begin(); it != prepared.end(); ++it) {
        if (it.key().endsWith(QLatin1String(".bak")) && content.value(it.key()) != it.value())
            return QStringLiteral("other: backup %1 lost or changed").arg(it.key());
        // What the save replaces is the user's to keep unless it was a valid pair.
        const bool mustStay =
            scenario != QLatin1String("delete") && !it.key().endsWith(QLatin1String(".bak"));
        if (mustStay && !content.values().contains(it.value()))
            return QStringLiteral("other: the content of %1 is gone").arg(it.key());
    }
    if (scenario == QLatin1String("orphan"))
        return found == fresh ? (orphanStillThere ? QStringLiteral("old") : QStringLiteral("new"))
                              : QStringLiteral("other: not a fresh list");
    if (found == old)
        return QStringLiteral("old");
    if (found == fresh)
        return QStringLiteral("new");
    return found.loaded ? QStringLiteral("other: an unexpected pair")
                        : QStringLiteral("other: the load refused the files");
}

// The "daily" scenario.

const QDate kToday(2024, 6, 20);
const QString kTodaysCopy = QStringLiteral("2024-06-20");
// The profile shown and edited by the save; the one shown before it.
constexpr int kEdited = 1;
constexpr int kShownBefore = kMaxProfiles;

struct OlderCopy {
    QString name;
    // Whether the day's removal of old copies must leave it.
    bool kept;
};

// The copies in the folder before the save. Kept on kToday: the copies of the 14 latest days
// that have one (today's new copy among them) and the first copy of each month within a year.
QList<OlderCopy> olderCopies() {
    QList<OlderCopy> copies{
        {QStringLiteral("2023-03-01"), false},         // more than a year old
        {QStringLiteral("2023-07-01"), true},          // July's first
        {QStringLiteral("2023-07-15"), false},         // July's second
        {QStringLiteral("2024-01-10"), true},          // January's first
        {QStringLiteral("2024-05-20"), true},          // May's first
        {QStringLiteral("2024-05-25"), false},         // May's second
        {QStringLiteral("2024-06-10 14-30-00"), true}, // made before a restore, on a kept day
        {QStringLiteral("Мои копии"), true},           // not a name the program gives
    };
    // The 1st is June's first; the 7th to the 19th are among the 14 latest days.
    for (int day = 1; day <= 19; ++day)
        copies << OlderCopy{QDate(2024, 6, day).toString(u"yyyy-MM-dd"), day == 1 || day >= 7};
    return copies;
}

QByteArray olderCopyFile(const QString& copy, const QString& file) {
    return QStringLiteral("%1/%2").arg(copy, file).toUtf8();
}

QDir copiesOf(const QString& folder) {
    return QDir(QDir(folder).filePath(DailyCopies::kFolderName));
}

QByteArray bytesOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

Content pairIn(const QString& folder) {
    Content pair;
    for (const QString& name : kDataFiles)
        pair[name] = bytesOf(QDir(folder).filePath(name));
    return pair;
}

QDate dayOf(const TMeasurement& m) {
    return QDate::fromString(m.Date.text(), u"dd.MM.yyyy");
}

void prepareDaily(const QString& folder) {
    NotesFolder notes;
    for (const QString& name : DataSet::fileNames())
        if (!QFile::copy(notes.dir.filePath(name), QDir(folder).filePath(name))) {
            std::fprintf(stderr, "cannot copy %s\n", qPrintable(name));
            std::exit(2);
        }
    for (const OlderCopy& copy : olderCopies()) {
        const QString path = copiesOf(folder).filePath(copy.name);
        QDir().mkpath(path);
        for (const QString& name : DataSet::fileNames())
            writeFile(QDir(path).filePath(name), olderCopyFile(copy.name, name));
    }
}

// What the save carries: she shows the first profile, changes its last measurement and that
// day's note, and clears the note of its first day.
void edit(Store& store, ShownExtras& shown) {
    store.ProfileList.CurrentIndex = kEdited;
    store.CurrentProfile = kEdited;
    TMeasurement& last = store.Profiles(kEdited).slot(kMaxRows);
    last.Temp.assign(QStringLiteral("37,1"));
    shown.extras[dayOf(last)] = DayExtra{QStringLiteral("изменено"), true};
    shown.extras.remove(dayOf(store.Profiles(kEdited).slot(1)));
}

// The main window's save, as it chains its steps: the check that the files are the ones it
// read, the save, the day's copy. `saved` runs between the save and the copy.
void actDaily(const QString& folder, const std::function<void()>& armed,
              const std::function<void()>& saved) {
    Store store;
    DataFiles files(folder);
    files.load(store);
    ExtrasDatabase extras(folder);
    if (const QString warning = extras.open(); !warning.isEmpty())
        throw InOutError(warning);
    const QString profile = store.ProfileList.name(kEdited).text();
    ShownExtras shown{profile, extras.read(profile)};
    edit(store, shown);
    FolderChanges changes(folder, DataSet::fileNames());
    DailyCopies copies(folder);
    armed();
    if (const QStringList changed = changes.changed(); !changed.isEmpty())
        throw InOutError(QStringLiteral("the check finds changed files: ") +
                         changed.join(QStringLiteral(", ")));
    if (const QString notice = saveDiary(files, extras, store, shown); !notice.isEmpty())
        throw InOutError(notice);
    saved();
    if (const auto failure = copies.afterSave(kToday))
        throw *failure;
    changes.remember();
}

// How far the killed step got, from what it left in the folder.
QString dailyStage(const QString& folder, const QString& before) {
    const QDir dir(folder);
    const auto has = [&](const char* name) { return QFileInfo::exists(dir.filePath(name)); };
    const int pending = int(has("save.dat.new")) + int(has("profile.dat.new"));
    if (has("data.commit"))
        return pending == 2   ? QStringLiteral("committed")
               : pending == 1 ? QStringLiteral("between-renames")
                              : QStringLiteral("renamed");
    if (pending > 0)
        return QStringLiteral("writing");
    const bool journal = has("luneta.db-journal");
    if (pairIn(folder) == pairIn(before))
        return journal ? QStringLiteral("notes-staged") : QStringLiteral("before");
    if (journal)
        return QStringLiteral("files-saved");
    const QDir copies = copiesOf(folder);
    if (!copies.exists(kTodaysCopy))
        return copies.entryList({QStringLiteral(".в работе-*")}, QDir::Dirs | QDir::Hidden)
                       .isEmpty()
                   ? QStringLiteral("saved")
                   : QStringLiteral("copying");
    for (const OlderCopy& copy : olderCopies())
        if (!copy.kept && copies.exists(copy.name))
            return QStringLiteral("pruning");
    return QStringLiteral("done");
}

// Whether the notes database in `folder` opens sound and holds `expected` for its profile.
bool holdsNotes(const QString& folder, const ShownExtras& expected) {
    ExtrasDatabase extras(folder);
    return extras.open().isEmpty() && extras.read(expected.profile) == expected.extras;
}

// Judges the copies: returns why they are wrong, or adds to `findings` what is left over that
// does no harm, with `prefix`.
QString judgeCopies(const QString& folder, const QString& after, const ShownExtras& newNotes,
                    const QString& prefix, QStringList& findings) {
    const QDir copies = copiesOf(folder);
    QStringList seen = copies.entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const OlderCopy& copy : olderCopies()) {
        seen.removeOne(copy.name);
        const QDir dir(copies.filePath(copy.name));
        int present = 0;
        for (const QString& name : DataSet::fileNames()) {
            if (!dir.exists(name))
                continue;
            if (bytesOf(dir.filePath(name)) != olderCopyFile(copy.name, name))
                return QStringLiteral("%1/%2 changed").arg(copy.name, name);
            ++present;
        }
        if (dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).size() != present)
            return QStringLiteral("%1 holds other files").arg(copy.name);
        if (copy.kept && present != 3)
            return QStringLiteral("kept copy %1 has %2 of its 3 files").arg(copy.name).arg(present);
        if (!copy.kept && copies.exists(copy.name) && present < 3)
            findings << prefix +
                            (present == 0 ? QStringLiteral("empty-dated-folder:")
                                          : QStringLiteral("half-removed:%1-files:").arg(present)) +
                            copy.name;
    }
    if (seen.removeOne(kTodaysCopy)) {
        const QDir made(copies.filePath(kTodaysCopy));
        const QDir reference(copiesOf(after).filePath(kTodaysCopy));
        if (made.entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot) !=
            reference.entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot))
            return QStringLiteral("today's copy is incomplete");
        for (const QString& name : kDataFiles)
            if (bytesOf(made.filePath(name)) != bytesOf(reference.filePath(name)))
                return QStringLiteral("today's copy of %1 is not the saved one").arg(name);
        if (bytesOf(made.filePath(ExtrasDatabase::kFileName)) !=
            bytesOf(reference.filePath(ExtrasDatabase::kFileName))) {
            // Another byte layout may hold the same notes: opened where the copy stays untouched.
            QTemporaryDir scratch;
            QFile::copy(made.filePath(ExtrasDatabase::kFileName),
                        QDir(scratch.path()).filePath(ExtrasDatabase::kFileName));
            if (!holdsNotes(scratch.path(), newNotes))
                return QStringLiteral("today's copy of the notes is not the saved one");
            findings << prefix + QStringLiteral("todays-notes-copy-other-bytes");
        }
    }
    for (const QString& name : seen) {
        // Work under way that a kill cut short: hidden, and removed at the next day's copy.
        if (!name.startsWith(u".в работе-"))
            return QStringLiteral("unexpected copy %1").arg(name);
        findings << prefix + QStringLiteral("temporary-copy-left");
    }
    return {};
}

// Prints the pair and the notes the next start finds ("old/old", "new/old", "new/new"), then
// what it left over that does no harm ("-" for nothing), or "other" and why.
QString checkDaily(const QString& folder, const QString& before, const QString& after) {
    const auto other = [](const QString& why) { return QStringLiteral("other ") + why; };
    Store reference;
    fillStore(reference);
    const ShownExtras oldNotes = notesOf(reference, kEdited);
    ShownExtras newNotes = oldNotes;
    edit(reference, newNotes);
    const ShownExtras untouched = notesOf(reference, kShownBefore);

    Store store;
    try {
        DataFiles(folder).load(store);
    } catch (const InOutError& e) {
        return other(QStringLiteral("the load refused the files: ") + e.message());
    }
    const Content pair = pairIn(folder);
    const QString files = pair == pairIn(before)  ? QStringLiteral("old")
                          : pair == pairIn(after) ? QStringLiteral("new")
                                                  : QString();
    if (files.isEmpty())
        return other(QStringLiteral("an unexpected pair"));
    QStringList findings;
    QString notes;
    {
        ExtrasDatabase extras(folder);
        if (const QString warning = extras.open(); !warning.isEmpty())
            return other(QStringLiteral("the notes refused: ") + warning);
        const DayExtras edited = extras.read(oldNotes.profile);
        notes = edited == oldNotes.extras   ? QStringLiteral("old")
                : edited == newNotes.extras ? QStringLiteral("new")
                                            : QString();
        if (notes.isEmpty())
            return other(QStringLiteral("unexpected notes of the edited profile"));
        if (extras.read(untouched.profile) != untouched.extras)
            return other(QStringLiteral("the notes of another profile changed"));
    }
    if (files == QLatin1String("old") && notes == QLatin1String("new"))
        return other(QStringLiteral("new notes with the old data files"));
    for (const QString& name : contentOf(folder).keys())
        if (name.endsWith(QLatin1String(".new")) || name == QLatin1String("data.commit"))
            return other(name + QStringLiteral(" left over after the start"));
    // A journal whose header was never written is not replayed, only left; the notes read
    // above show whether anything was lost.
    if (QFileInfo::exists(QDir(folder).filePath(QStringLiteral("luneta.db-journal"))))
        findings << QStringLiteral("journal-left");
    if (const QString why = judgeCopies(folder, after, newNotes, QString(), findings);
        !why.isEmpty())
        return other(why);

    // The next save of the day: what it cleans and what it leaves.
    actDaily(
        folder, [] {}, [] {});
    if (pairIn(folder) != pairIn(after))
        return other(QStringLiteral("the next save wrote another pair"));
    if (!copiesOf(folder).exists(kTodaysCopy))
        return other(QStringLiteral("no copy of the day after the next save"));
    if (const QString why = judgeCopies(folder, after, newNotes, QStringLiteral("next:"), findings);
        !why.isEmpty())
        return other(QStringLiteral("after the next save: ") + why);
    if (QFileInfo::exists(QDir(folder).filePath(QStringLiteral("luneta.db-journal"))))
        findings << QStringLiteral("next:journal-left");
    return files + u'/' + notes + u' ' +
           (findings.isEmpty() ? QStringLiteral("-") : findings.join(u','));
}

// Kills this process `delay` µs from now with a signal that nothing can catch, unless the
// timer returned is deleted first.
timer_t killAfter(long long delay) {
    timer_t timer;
    sigevent event{};
    event.sigev_notify = SIGEV_SIGNAL;
    event.sigev_signo = SIGKILL;
    if (timer_create(CLOCK_MONOTONIC, &event, &timer) != 0)
        std::exit(2);
    itimerspec when{};
    when.it_value.tv_sec = delay / 1000000;
    when.it_value.tv_nsec = delay % 1000000 * 1000 + 1; // zero would disarm the timer
    timer_settime(timer, 0, &when, nullptr);
    return timer;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr,
                     "usage: %s prepare|act|check SCENARIO FOLDER [DELAY_US | BEFORE AFTER]\n",
                     argv[0]);
        return 2;
    }
    // The notes database's driver is a plugin.
    QCoreApplication app(argc, argv);
    const QString mode = QString::fromLocal8Bit(argv[1]);
    const QString scenario = QString::fromLocal8Bit(argv[2]);
    const QString folder = QString::fromLocal8Bit(argv[3]);
    const bool daily = scenario == QLatin1String("daily");
    QTextStream out(stdout);
    try {
        if (mode == QLatin1String("prepare")) {
            if (daily)
                prepareDaily(folder);
            else
                prepare(scenario, folder);
        } else if (mode == QLatin1String("act") && argc == 5) {
            using Clock = std::chrono::steady_clock;
            const long long delay = std::atoll(argv[4]);
            Clock::time_point began, saved;
            timer_t timer{};
            const auto armed = [&] {
                if (delay >= 0)
                    timer = killAfter(delay);
                began = Clock::now();
            };
            if (daily)
                actDaily(folder, armed, [&] { saved = Clock::now(); });
            else
                act(scenario, folder, armed);
            const Clock::time_point ended = Clock::now();
            if (delay >= 0)
                timer_delete(timer); // a kill after the step would not be a kill inside it
            const auto micro = [&](Clock::time_point t) {
                return std::chrono::duration_cast<std::chrono::microseconds>(t - began).count();
            };
            out << micro(ended);
            // Where the day's copy begins, so that kills can be aimed at it.
            if (daily)
                out << ' ' << micro(saved);
            out << '\n';
        } else if (mode == QLatin1String("check") && daily && argc == 6) {
            const QString before = QString::fromLocal8Bit(argv[4]);
            out << dailyStage(folder, before) << ' '
                << checkDaily(folder, before, QString::fromLocal8Bit(argv[5])) << '\n';
        } else if (mode == QLatin1String("check") && !daily) {
            const QString reached = stage(scenario, folder);
            out << reached << ' ' << check(scenario, folder) << '\n';
        } else {
            return 2;
        }
    } catch (const UserError& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.message()));
        return 1;
    }
    return 0;
}
