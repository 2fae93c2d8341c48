// Save and load of 100 profiles with full diaries against plain file I/O of the same bytes
// with the same durability (temporary file, fsync, rename).
#include "BenchMain.h"
#include "FullStore.h"
#include "PlainIO.h"
#include "store/DataFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <vector>

using namespace luneta;

namespace {

// A temporary folder that each benchmark makes for itself; file() turns a name inside it into the
// std::string path that the plain read and write take.
struct Folder {
    QTemporaryDir dir;
    std::string file(const char* name) const {
        return QDir(dir.path()).filePath(name).toStdString();
    }
};

// The bytes of every profile's record; every benchmark counts these plus one TProfileList per
// iteration, so that the four throughputs compare.
constexpr size_t kRecordsSize = sizeof(TProfile) * kMaxProfiles;

void BM_Save(benchmark::State& state) {
    Folder folder;
    Store store;
    fillStore(store);
    DataFiles files(folder.dir.path());
    // Each save overwrites the files of the one before in the same folder, so only the save itself
    // is timed.
    for (auto _ : state)
        files.save(store);
    state.SetBytesProcessed(state.iterations() *
                            static_cast<int64_t>(kRecordsSize + sizeof(TProfileList)));
}

void BM_SavePlainIO(benchmark::State& state) {
    Folder folder;
    Store store;
    fillStore(store);
    for (auto _ : state) {
        // The plain side writes the same two names and sizes that BM_LoadPlainIO reads back after
        // a DataFiles save.
        writeDurably(folder.file("save.dat"), store.records(), kRecordsSize);
        writeDurably(folder.file("profile.dat"), &store.ProfileList, sizeof(TProfileList));
    }
    state.SetBytesProcessed(state.iterations() *
                            static_cast<int64_t>(kRecordsSize + sizeof(TProfileList)));
}

void BM_Load(benchmark::State& state) {
    Folder folder;
    Store source;
    fillStore(source);
    // The files are saved once from a separate store before the timing, so every load reads
    // existing full files.
    DataFiles(folder.dir.path()).save(source);
    Store store;
    DataFiles files(folder.dir.path());
    for (auto _ : state)
        benchmark::DoNotOptimize(files.load(store));
    state.SetBytesProcessed(state.iterations() *
                            static_cast<int64_t>(kRecordsSize + sizeof(TProfileList)));
}

void BM_LoadPlainIO(benchmark::State& state) {
    Folder folder;
    Store source;
    fillStore(source);
    DataFiles(folder.dir.path()).save(source);
    // The buffers are allocated once, outside the loop, so the timed reads do no allocation.
    std::vector<char> records(kRecordsSize);
    TProfileList list;
    for (auto _ : state) {
        readWhole(folder.file("profile.dat"), &list, sizeof list);
        readWhole(folder.file("save.dat"), records.data(), kRecordsSize);
        benchmark::DoNotOptimize(records.data());
    }
    state.SetBytesProcessed(state.iterations() *
                            static_cast<int64_t>(kRecordsSize + sizeof(TProfileList)));
}

} // namespace

BENCHMARK(BM_Save)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SavePlainIO)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Load)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadPlainIO)->Unit(benchmark::kMillisecond);

// No windows are needed, so a QCoreApplication is enough.
int main(int argc, char** argv) {
    return runBenchmarks<QCoreApplication>(argc, argv);
}
