// What SQLite's quick check costs the notes database's opening at the start, over 100 full
// profiles with a note on every row: the opening and the first read of a profile's notes, as the
// start does them, against the quick check alone on the same file, on a connection that has read
// the schema as the opening has by then. With the argument 1 the file is first dropped from the
// system's cache, as at the first start after the computer starts.
// bench/startup.sh relates the check to the whole start-up.
#include "BenchMain.h"
#include "NotesFolder.h"
#include "backup/DataSet.h"
#include "extras/ExtrasDatabase.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <optional>
#include <unistd.h>

using namespace luneta;

namespace {

// The folder's files with nobody holding the database, which an open one keeps to itself.
struct NotesFile {
    QTemporaryDir dir;

    NotesFile() {
        const NotesFolder folder;
        for (const QString& name : DataSet::fileNames())
            if (!QFile::copy(folder.dir.filePath(name), dir.filePath(name)))
                qFatal("cannot copy %s", qPrintable(name));
    }

    QString database() const { return dir.filePath(ExtrasDatabase::kFileName); }

    static NotesFile& shared() {
        static NotesFile file;
        return file;
    }
};

void dropFromCache(const QString& path) {
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0 || ::posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED) != 0)
        qFatal("cannot drop %s from the cache", qPrintable(path));
    ::close(fd);
}

void BM_OpenAndFirstRead(benchmark::State& state) {
    NotesFile& notes = NotesFile::shared();
    const QString profile = QStringLiteral("Профиль 1");
    std::optional<ExtrasDatabase> extras;
    for (auto _ : state) {
        state.PauseTiming();
        extras.reset();
        if (state.range(0) != 0)
            dropFromCache(notes.database());
        state.ResumeTiming();
        extras.emplace(notes.dir.path());
        if (!extras->open().isEmpty())
            state.SkipWithError("the opening refused the file");
        benchmark::DoNotOptimize(extras->read(profile));
    }
}

void BM_QuickCheckAlone(benchmark::State& state) {
    NotesFile& notes = NotesFile::shared();
    int connections = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (state.range(0) != 0)
            dropFromCache(notes.database());
        const QString name = QStringLiteral("quick-check-%1").arg(++connections);
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
            db.setDatabaseName(notes.database());
            QSqlQuery q(db);
            if (!db.open() || !q.exec(QStringLiteral("SELECT version FROM schema_version")) ||
                !q.next())
                state.SkipWithError("cannot read the file");
            state.ResumeTiming();
            if (!q.exec(QStringLiteral("PRAGMA quick_check(1)")) || !q.next() ||
                q.value(0).toString() != QLatin1String("ok"))
                state.SkipWithError("the quick check failed");
            state.PauseTiming();
        }
        QSqlDatabase::removeDatabase(name);
        state.ResumeTiming();
    }
}

} // namespace

BENCHMARK(BM_OpenAndFirstRead)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QuickCheckAlone)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    return runBenchmarks<QCoreApplication>(argc, argv);
}
