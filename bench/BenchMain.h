#pragma once

#include "platform/HeapPages.h"

#include <QByteArray>
#include <QtGlobal>
#include <benchmark/benchmark.h>

namespace luneta {

// A benchmark program's main: the benchmarks run under a Qt application of the kind given
// (QCoreApplication, or QApplication with the offscreen platform), on the program's heap.
template <typename Application> int runBenchmarks(int argc, char** argv) {
    useLargeHeapPages();
    qputenv("QT_QPA_PLATFORM", "offscreen");
    Application app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

} // namespace luneta
