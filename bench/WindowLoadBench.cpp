// The main window's load ("Загрузить") of 100 full profiles with a note on every row: the data
// files, the diary grid and the shown profile's notes and marks, against the same load without
// the database (the grid's note column then stays empty).
#include "BenchMain.h"
#include "NotesFolder.h"
#include "app/Unit1.h"
#include "platform/Clock.h"
#include "platform/QtDialogs.h"
#include "platform/QtShell.h"
#include "results/Unit2.h"

#include <QApplication>
#include <benchmark/benchmark.h>

using namespace luneta;

namespace {

// A main window over the folder's files and the given notes, shown as at start-up.
struct Window {
    Store store;
    QtDialogs dialogs;
    SystemClock clock;
    QtShell shell{QString()};
    TForm2 form2{store, dialogs};
    TForm1 form1;

    Window(DataFiles& files, ExtrasDatabase& extras)
        : form1(store, files, extras, form2, dialogs, clock, shell) {
        form1.show();
    }
};

// One folder for both loads, so that they differ only in the database.
NotesFolder& folder() {
    static NotesFolder shared;
    return shared;
}

void BM_WindowLoadWithNotes(benchmark::State& state) {
    Window window(folder().files, folder().extras);
    for (auto _ : state)
        window.form1.Button12Click();
}
BENCHMARK(BM_WindowLoadWithNotes)->Unit(benchmark::kMillisecond);

void BM_WindowLoadWithoutDatabase(benchmark::State& state) {
    // Never opened: it reads nothing.
    ExtrasDatabase none(folder().dir.path());
    Window window(folder().files, none);
    for (auto _ : state)
        window.form1.Button12Click();
}
BENCHMARK(BM_WindowLoadWithoutDatabase)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return runBenchmarks<QApplication>(argc, argv);
}
