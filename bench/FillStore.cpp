// Writes the data files of 100 full profiles into a folder, for the start-up measurement; with
// "notes", also the notes database with a note on every row, as bench/NotesFolder.h makes it.
// Usage: bench_fill_store FOLDER [notes]
#include "FullStore.h"
#include "NotesFolder.h"
#include "backup/DataSet.h"
#include "store/DataFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <cstdio>
#include <cstring>

using namespace luneta;

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const bool notes = argc == 3 && std::strcmp(argv[2], "notes") == 0;
    if (argc != 2 && !notes) {
        std::fprintf(stderr, "usage: bench_fill_store FOLDER [notes]\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    if (!notes) {
        Store store;
        fillStore(store);
        DataFiles(folder).save(store);
        return 0;
    }
    const NotesFolder made;
    for (const QString& name : DataSet::fileNames())
        if (!QFile::copy(made.dir.filePath(name), QDir(folder).filePath(name))) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(name));
            return 1;
        }
    return 0;
}
