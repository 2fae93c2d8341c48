// The load of 100 full profiles against plain reads of the same bytes, interleaved: each pair
// times one load, then one plain read, and prints both in microseconds on a line.
// Usage: bench_load_pairs PAIRS
#include "FullStore.h"
#include "PlainIO.h"
#include "store/DataFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <chrono>
#include <cstdio>
#include <vector>

using namespace luneta;

namespace {

using Clock = std::chrono::steady_clock;

template <typename Work> long long microseconds(Work work) {
    const Clock::time_point start = Clock::now();
    work();
    return std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - start).count();
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int pairs = argc > 1 ? std::atoi(argv[1]) : 0;
    if (pairs < 1) {
        std::fprintf(stderr, "usage: bench_load_pairs PAIRS\n");
        return 2;
    }
    QTemporaryDir dir;
    {
        Store source;
        fillStore(source);
        DataFiles(dir.path()).save(source);
    }
    const std::string listPath = QDir(dir.path()).filePath("profile.dat").toStdString();
    const std::string recordsPath = QDir(dir.path()).filePath("save.dat").toStdString();

    // Both sides read into memory that has been written once, as over many loads.
    Store store;
    DataFiles files(dir.path());
    std::vector<char> records(sizeof(TProfile) * kMaxProfiles);
    TProfileList list;
    const auto load = [&] {
        if (!files.load(store))
            std::abort();
    };
    const auto plain = [&] {
        readWhole(listPath, &list, sizeof list);
        readWhole(recordsPath, records.data(), records.size());
    };
    load();
    plain();
    for (int i = 0; i < pairs; ++i) {
        const long long a = microseconds(load);
        const long long b = microseconds(plain);
        std::printf("%lld %lld\n", a, b);
    }
    return 0;
}
