// The temperature-shift rule over a full diary (366 rows, 28-day cycles, every tenth day marked),
// against the results preparation and analysis it is shown beside.
#include "FullDiary.h"
#include "results/ShiftRule.h"

#include <benchmark/benchmark.h>

using namespace luneta;

namespace {

// Everything the rule adds to the whole-period view: its cycles, hints, series and table.
void shiftRule(const QList<DiaryEntry>& diary, ChartData& chart) {
    const QList<ShiftCycle> cycles = findShifts(diary, kLength);
    benchmark::DoNotOptimize(shiftHints(cycles));
    addShiftSeries(chart, cycles);
    for (const ShiftCycle& cycle : cycles)
        benchmark::DoNotOptimize(shiftTableRow(cycle, diary));
}

void BM_PrepareAnalyse(benchmark::State& state) {
    const QList<DiaryEntry> diary = fullDiary(true);
    Results results;
    for (auto _ : state)
        benchmark::DoNotOptimize(results.run(diary));
}
BENCHMARK(BM_PrepareAnalyse)->Unit(benchmark::kMicrosecond);

void BM_ShiftRule(benchmark::State& state) {
    const QList<DiaryEntry> diary = fullDiary(true);
    Results results;
    const ChartData analysed = results.run(diary);
    for (auto _ : state) {
        ChartData chart = analysed;
        shiftRule(diary, chart);
        benchmark::DoNotOptimize(chart);
    }
}
BENCHMARK(BM_ShiftRule)->Unit(benchmark::kMicrosecond);

void BM_PrepareAnalyseShift(benchmark::State& state) {
    const QList<DiaryEntry> diary = fullDiary(true);
    Results results;
    for (auto _ : state) {
        ChartData chart = results.run(diary);
        shiftRule(diary, chart);
        benchmark::DoNotOptimize(chart);
    }
}
BENCHMARK(BM_PrepareAnalyseShift)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
