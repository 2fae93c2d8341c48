// Save and load of 100 full profiles with a note on every row, against the same save and load
// of the data files alone.
#include "BenchMain.h"
#include "FullStore.h"
#include "extras/DiarySave.h"
#include "store/DataFiles.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace luneta;

namespace {

// Every row of a profile with a note, every fifth one marked.
ShownExtras notesOf(const Store& store, int k) {
    ShownExtras shown{store.ProfileList.name(k).text(), {}};
    const TProfile& p = store.Profiles(k);
    for (int j = 1; j <= p.DataCount; ++j)
        shown.extras.insert(
            QDate::fromString(p.slot(j).Date.text(), u"dd.MM.yyyy"),
            DayExtra{QStringLiteral("поздно легла, насморк %1").arg(j), j % 5 == 0});
    return shown;
}

// A data folder of 100 full profiles with notes on every row of every profile.
struct Folder {
    QTemporaryDir dir;
    Store store;
    DataFiles files{dir.path()};
    ExtrasDatabase extras{dir.path()};

    Folder() {
        fillStore(store);
        extras.open();
        for (int k = 1; k <= kMaxProfiles; ++k) {
            store.ProfileList.CurrentIndex = k;
            store.CurrentProfile = k;
            saveDiary(files, extras, store, notesOf(store, k));
        }
        store.ProfileList.CurrentIndex = 1;
        store.CurrentProfile = 1;
    }
};

void BM_SaveFilesOnly(benchmark::State& state) {
    Folder folder;
    for (auto _ : state)
        folder.files.save(folder.store);
}

void BM_SaveWithExtras(benchmark::State& state) {
    Folder folder;
    const ShownExtras shown = notesOf(folder.store, 1);
    for (auto _ : state)
        saveDiary(folder.files, folder.extras, folder.store, shown);
}

// Both loads read the same folder into the same store, so that they differ only in the
// database: separate stores can land on memory that differs in speed.
struct Loads {
    Folder folder;
    Store store;

    static Loads& shared() {
        static Loads loads;
        return loads;
    }
};

void BM_LoadFilesOnly(benchmark::State& state) {
    Loads& loads = Loads::shared();
    for (auto _ : state)
        benchmark::DoNotOptimize(loads.folder.files.load(loads.store));
}

void BM_LoadWithExtras(benchmark::State& state) {
    Loads& loads = Loads::shared();
    for (auto _ : state) {
        benchmark::DoNotOptimize(loads.folder.files.load(loads.store));
        benchmark::DoNotOptimize(loads.folder.extras.read(
            loads.store.ProfileList.name(loads.store.CurrentProfile).text()));
    }
}

} // namespace

BENCHMARK(BM_SaveFilesOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveWithExtras)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadFilesOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadWithExtras)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    return runBenchmarks<QCoreApplication>(argc, argv);
}
