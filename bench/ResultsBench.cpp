// Results of a full diary (366 rows, 28-day cycles): preparation, analysis and the chart's
// picture, against drawing the same chart alone.
#include "BenchMain.h"
#include "FullDiary.h"
#include "results/Chart.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <memory>

using namespace luneta;

namespace {

// One chart of 632 by 218, made the same way for both benchmarks, so that they differ only in what
// their loops repeat.
std::unique_ptr<Chart> makeChart() {
    auto chart = std::make_unique<Chart>();
    chart->resize(632, 218);
    return chart;
}

void BM_PrepareAnalyseDraw(benchmark::State& state) {
    const QList<DiaryEntry> diary = fullDiary();
    const auto chart = makeChart();
    Results results;
    for (auto _ : state) {
        // Each iteration reruns the preparation and the analysis in the same Results, reusing its
        // tables, then draws the picture.
        chart->setData(results.run(diary));
        benchmark::DoNotOptimize(chart->picture());
    }
}
BENCHMARK(BM_PrepareAnalyseDraw)->Unit(benchmark::kMillisecond);

void BM_DrawChart(benchmark::State& state) {
    const QList<DiaryEntry> diary = fullDiary();
    const auto chart = makeChart();
    Results results;
    // The data is set once before the loop, so the loop times the drawing of the picture alone.
    chart->setData(results.run(diary));
    for (auto _ : state)
        benchmark::DoNotOptimize(chart->picture());
}
BENCHMARK(BM_DrawChart)->Unit(benchmark::kMillisecond);

} // namespace

// The chart needs a QApplication, which runBenchmarks starts on the offscreen platform.
int main(int argc, char** argv) {
    return runBenchmarks<QApplication>(argc, argv);
}
