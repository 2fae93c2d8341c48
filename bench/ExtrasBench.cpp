// Save and load of 100 full profiles with a note on every row, against the same save and load
// of the data files alone.
#include "BenchMain.h"
#include "NotesFolder.h"
#include "extras/DiarySave.h"
#include "store/DataFiles.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>

using namespace luneta;

namespace {

void BM_SaveFilesOnly(benchmark::State& state) {
    NotesFolder folder;
    for (auto _ : state)
        folder.files.save(folder.store);
}

void BM_SaveWithExtras(benchmark::State& state) {
    NotesFolder folder;
    const ShownExtras shown = notesOf(folder.store, 1);
    for (auto _ : state)
        benchmark::DoNotOptimize(saveDiary(folder.files, folder.extras, folder.store, shown));
}

// Both loads read the same folder into the same store, so that they differ only in the
// database: separate stores can land on memory that differs in speed.
struct Loads {
    NotesFolder folder;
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
