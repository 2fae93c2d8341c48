// The temperature-shift rule over a full diary (366 rows, 28-day cycles, every tenth day marked),
// against the results preparation and analysis it is shown beside.
#include "platform/Conversions.h"
#include "results/CycleAnalysis.h"
#include "results/CycleTables.h"
#include "results/ResultsPreparation.h"
#include "results/ShiftRule.h"

#include <benchmark/benchmark.h>

using namespace luneta;

namespace {

constexpr int kLength = 28;

QList<DiaryEntry> fullDiary() {
    QList<DiaryEntry> diary;
    const QDate start(2006, 1, 1);
    for (int i = 0; i < 366; ++i) {
        const int day = i % kLength + 1;
        const int tenths = day > kLength - 14 ? 369 + i % 3 : 363 + i % 4;
        diary << DiaryEntry{dateText(start.addDays(i)), QString::number(day),
                            QStringLiteral("%1,%2").arg(tenths / 10).arg(tenths % 10), i % 10 == 9};
    }
    return diary;
}

struct Results {
    CycleTable tables;
    int count = 0;
    ChartData run(const QList<DiaryEntry>& diary) {
        const auto stats = prepareResults(diary, kLength, tables, count);
        const AnalysisInput in{count,
                               kLength,
                               int(diary.size()),
                               stats->firstDate,
                               stats->lastDate,
                               [&diary](int row) { return diary[row - 1].date; }};
        return analysePeriod(tables, in).chart;
    }
};

// Everything the rule adds to the whole-period view: its cycles, hints, series and table.
void shiftRule(const QList<DiaryEntry>& diary, ChartData& chart) {
    const QList<ShiftCycle> cycles = findShifts(diary, kLength);
    benchmark::DoNotOptimize(shiftHints(cycles));
    addShiftSeries(chart, cycles);
    for (const ShiftCycle& cycle : cycles)
        benchmark::DoNotOptimize(shiftTableRow(cycle, diary));
}

void BM_PrepareAnalyse(benchmark::State& state) {
    const QList<DiaryEntry> diary = fullDiary();
    Results results;
    for (auto _ : state)
        benchmark::DoNotOptimize(results.run(diary));
}
BENCHMARK(BM_PrepareAnalyse)->Unit(benchmark::kMicrosecond);

void BM_ShiftRule(benchmark::State& state) {
    const QList<DiaryEntry> diary = fullDiary();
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
    const QList<DiaryEntry> diary = fullDiary();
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
