// Save and load of 100 profiles with full diaries against plain file I/O of the same bytes
// with the same durability (temporary file, fsync, rename).
#include "FullStore.h"
#include "store/DataFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>
#include <vector>

using namespace luneta;

namespace {

struct Folder {
    QTemporaryDir dir;
    std::string file(const char* name) const {
        return QDir(dir.path()).filePath(name).toStdString();
    }
};

void writeDurably(const std::string& path, const void* data, size_t size) {
    const std::string temp = path + ".tmp";
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0 || ::write(fd, data, size) != static_cast<ssize_t>(size) || ::fsync(fd) != 0 ||
        ::close(fd) != 0 || std::rename(temp.c_str(), path.c_str()) != 0)
        std::abort();
}

void readWhole(const std::string& path, void* into, size_t size) {
    const int fd = ::open(path.c_str(), O_RDONLY);
    if (fd < 0 || ::read(fd, into, size) != static_cast<ssize_t>(size) || ::close(fd) != 0)
        std::abort();
}

constexpr size_t kRecordsSize = sizeof(TProfile) * kMaxProfiles;

void BM_Save(benchmark::State& state) {
    Folder folder;
    Store store;
    fillStore(store);
    DataFiles files(folder.dir.path());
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

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
