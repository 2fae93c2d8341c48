// Writes the data files of 100 full profiles into a folder, for the start-up measurement.
// Usage: bench_fill_store FOLDER
#include "FullStore.h"
#include "store/DataFiles.h"

#include <QCoreApplication>
#include <cstdio>

using namespace luneta;

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: bench_fill_store FOLDER\n");
        return 2;
    }
    Store store;
    fillStore(store);
    DataFiles(QString::fromLocal8Bit(argv[1])).save(store);
    return 0;
}
