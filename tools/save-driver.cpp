// One step of tools/kill-loop.sh: prepares a data folder, runs a save (or a start) that a timer
// kills at a given moment, or judges what the next start then finds.
//
//   save-driver prepare SCENARIO FOLDER
//   save-driver act SCENARIO FOLDER DELAY_US   killed after DELAY_US µs (never when negative);
//                                              prints how long the step took when not killed
//   save-driver check SCENARIO FOLDER          prints how far the step got, then old, new or
//                                              "other: <why>"
//
// Scenarios: "delete" saves the deletion of one of three profiles; "refused" is the first save
// after a start that refused damaged files, with older backups in the folder; "orphan" is a
// start that finds "save.dat" without "profile.dat" and an older backup.

#include "platform/Errors.h"
#include "store/DataFiles.h"
#include "store/ProfileCommands.h"
#include "store/Store.h"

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
    }
}

// The step that is killed; `armed` runs just before its file work begins.
void act(const QString& scenario, const QString& folder, const std::function<void()>& armed) {
    Store store;
    DataFiles files(folder);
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

QString check(const QString& scenario, const QString& folder) {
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
        std::fprintf(stderr, "usage: %s prepare|act|check SCENARIO FOLDER [DELAY_US]\n", argv[0]);
        return 2;
    }
    const QString mode = QString::fromLocal8Bit(argv[1]);
    const QString scenario = QString::fromLocal8Bit(argv[2]);
    const QString folder = QString::fromLocal8Bit(argv[3]);
    QTextStream out(stdout);
    try {
        if (mode == QLatin1String("prepare")) {
            prepare(scenario, folder);
        } else if (mode == QLatin1String("act") && argc == 5) {
            const long long delay = std::atoll(argv[4]);
            std::chrono::steady_clock::time_point began;
            timer_t timer{};
            act(scenario, folder, [&] {
                if (delay >= 0)
                    timer = killAfter(delay);
                began = std::chrono::steady_clock::now();
            });
            const auto took = std::chrono::steady_clock::now() - began;
            if (delay >= 0)
                timer_delete(timer); // a kill after the step would not be a kill inside it
            out << std::chrono::duration_cast<std::chrono::microseconds>(took).count() << '\n';
        } else if (mode == QLatin1String("check")) {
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
