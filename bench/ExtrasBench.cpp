// Save and load of 100 full profiles with a note on every row, against the same save and load
// of the data files alone. Every save writes every note of the shown diary.
#include "BenchMain.h"
#include "NotesFolder.h"
#include "extras/DiarySave.h"
#include "store/DataFiles.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>
#include <cstddef>

using namespace luneta;

namespace {

void BM_SaveFilesOnly(benchmark::State& state) {
    NotesFolder folder;
    for (auto _ : state)
        folder.files.save(folder.store);
}

// Two texts of every note take turns, so that each save changes all 366 of them: notes that
// were already saved would leave SQLite nothing to write.
void BM_SaveWithExtras(benchmark::State& state) {
    NotesFolder folder;
    ShownExtras edited = notesOf(folder.store, 1);
    for (DayExtra& extra : edited.extras)
        extra.note += QStringLiteral(" (уточнено)");
    const ShownExtras turns[] = {edited, notesOf(folder.store, 1)};
    std::size_t saves = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(
            saveDiary(folder.files, folder.extras, folder.store, turns[saves++ % 2]));
    if (folder.extras.read(edited.profile) != turns[(saves - 1) % 2].extras)
        state.SkipWithError("the notes read back are not the ones saved last");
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
