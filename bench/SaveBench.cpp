// The main window's save of 100 full profiles with a note on every row, as it goes now: the check
// that the files are still the ones it read, the save, and the day's copy, which on a day that
// already has one is only looked for; against the save of the data files and the notes alone,
// as it went before the check and the copies. And, to know what the day's first save costs, the
// same save making the day's copy, and the check and the copy's lookup alone. Every save changes a
// note, so that the notes database is written too. For a fair ratio run them interleaved:
//   bench_save --benchmark_enable_random_interleaving=true --benchmark_repetitions=20
#include "BenchMain.h"
#include "NotesFolder.h"
#include "backup/DailyCopies.h"
#include "backup/DataSet.h"
#include "store/FolderChanges.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <benchmark/benchmark.h>

using namespace luneta;

namespace {

const QDate kToday(2024, 6, 20);

// One folder for all the saves, so that they differ only in their steps.
struct Saves {
    NotesFolder folder;
    ShownExtras shown = notesOf(folder.store, folder.store.CurrentProfile);
    DailyCopies copies{folder.dir.path()};
    int count = 0;

    static Saves& shared() {
        static Saves saves;
        return saves;
    }

    // The shown profile's notes with the first one changed from the last save's.
    const ShownExtras& edited() {
        shown.extras.first().note = QStringLiteral("поздно легла, сохранение %1").arg(++count);
        return shown;
    }

    QString todaysCopy() const {
        return QDir(copies.folder()).filePath(kToday.toString(u"yyyy-MM-dd"));
    }

    // The save as the window chains it: the check, the save, the day's copy, then the files
    // taken as its own.
    bool saveAsTheWindow(FolderChanges& changes) {
        if (!changes.changed().isEmpty())
            return false;
        if (!saveDiary(folder.files, folder.extras, folder.store, edited()).isEmpty())
            return false;
        if (copies.afterSave(kToday).has_value())
            return false;
        changes.remember();
        return true;
    }
};

void BM_SaveAlone(benchmark::State& state) {
    Saves& saves = Saves::shared();
    for (auto _ : state)
        if (!saveDiary(saves.folder.files, saves.folder.extras, saves.folder.store, saves.edited())
                 .isEmpty())
            state.SkipWithError("the save failed");
}

void BM_SaveCheckedOnADayWithItsCopy(benchmark::State& state) {
    Saves& saves = Saves::shared();
    if (!QFileInfo::exists(saves.todaysCopy()) && saves.copies.afterSave(kToday).has_value())
        state.SkipWithError("no copy of the day");
    FolderChanges changes(saves.folder.dir.path(), DataSet::fileNames());
    for (auto _ : state)
        if (!saves.saveAsTheWindow(changes))
            state.SkipWithError("the save failed");
}

void BM_SaveCheckedMakingTheDaysCopy(benchmark::State& state) {
    Saves& saves = Saves::shared();
    FolderChanges changes(saves.folder.dir.path(), DataSet::fileNames());
    for (auto _ : state) {
        state.PauseTiming();
        QDir(saves.todaysCopy()).removeRecursively();
        state.ResumeTiming();
        if (!saves.saveAsTheWindow(changes))
            state.SkipWithError("the save failed");
    }
}

// What the window's save adds on a day that has its copy, without the save between: small
// beside the writes, whose times vary far more than it.
void BM_CheckAndCopyLookupAlone(benchmark::State& state) {
    Saves& saves = Saves::shared();
    if (!QFileInfo::exists(saves.todaysCopy()) && saves.copies.afterSave(kToday).has_value())
        state.SkipWithError("no copy of the day");
    FolderChanges changes(saves.folder.dir.path(), DataSet::fileNames());
    for (auto _ : state) {
        if (!changes.changed().isEmpty() || saves.copies.afterSave(kToday).has_value())
            state.SkipWithError("the files changed");
        changes.remember();
    }
}

} // namespace

BENCHMARK(BM_SaveAlone)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveCheckedOnADayWithItsCopy)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveCheckedMakingTheDaysCopy)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CheckAndCopyLookupAlone)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    return runBenchmarks<QCoreApplication>(argc, argv);
}
