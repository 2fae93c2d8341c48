// Save and load of 100 full profiles with a note and every observation (bleeding, mucus, the
// ovulation test, intimacy) on every row, against the same with the notes alone. Each save
// changes every row of the shown diary, notes and observations alike, so that SQLite writes all
// of them. The load reads the data files and the shown profile's extras into the diary model.
// For a fair ratio run them interleaved:
//   bench_observations --benchmark_enable_random_interleaving=true --benchmark_repetitions=20
#include "BenchMain.h"
#include "NotesFolder.h"
#include "diary/Diary.h"
#include "extras/DiarySave.h"
#include "store/DataFiles.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>
#include <cstddef>

using namespace luneta;

namespace {

// Both folders live for the whole run, so that every benchmark works on a folder filled once.
NotesFolder& folder(Observed observed) {
    static NotesFolder notes(Observed::No);
    static NotesFolder full(Observed::Yes);
    return observed == Observed::Yes ? full : notes;
}

// Two versions of every row's extras take turns: the notes, and with them the observations
// when there are any, all differ from the last save's.
void save(benchmark::State& state, Observed observed) {
    NotesFolder& f = folder(observed);
    const ShownExtras first = notesOf(f.store, 1, observed);
    ShownExtras second = first;
    for (DayExtra& extra : second.extras) {
        extra.note += QStringLiteral(" (уточнено)");
        if (observed == Observed::Yes)
            extra.observations = changedObservations(extra.observations);
    }
    const ShownExtras turns[] = {second, first};
    std::size_t saves = 0;
    for (auto _ : state)
        if (!saveDiary(f.files, f.extras, f.store, turns[saves++ % 2]).isEmpty())
            state.SkipWithError("the save failed");
    if (f.extras.read(first.profile) != turns[(saves - 1) % 2].extras)
        state.SkipWithError("the extras read back are not the ones saved last");
}

void load(benchmark::State& state, Observed observed) {
    NotesFolder& f = folder(observed);
    Store store;
    Diary diary;
    for (auto _ : state) {
        if (!f.files.load(store))
            state.SkipWithError("the load failed");
        diary.load(store.Profiles(store.CurrentProfile),
                   f.extras.read(store.ProfileList.name(store.CurrentProfile).text()));
    }
    const qsizetype observedDays = observed == Observed::Yes ? diary.count() : 0;
    if (diary.observationsByDate().size() != observedDays)
        state.SkipWithError("the observations were not loaded as saved");
}

void BM_SaveNotesOnly(benchmark::State& state) {
    save(state, Observed::No);
}
void BM_SaveWithObservations(benchmark::State& state) {
    save(state, Observed::Yes);
}
void BM_LoadNotesOnly(benchmark::State& state) {
    load(state, Observed::No);
}
void BM_LoadWithObservations(benchmark::State& state) {
    load(state, Observed::Yes);
}

} // namespace

BENCHMARK(BM_SaveNotesOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveWithObservations)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadNotesOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadWithObservations)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    return runBenchmarks<QCoreApplication>(argc, argv);
}
