// Results of a full diary (366 rows, 28-day cycles): preparation, analysis and the chart's
// picture, against drawing the same chart alone.
#include "platform/Conversions.h"
#include "results/Chart.h"
#include "results/CycleAnalysis.h"
#include "results/CycleTables.h"
#include "results/ResultsPreparation.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <memory>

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
                            QStringLiteral("%1,%2").arg(tenths / 10).arg(tenths % 10)};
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
        chart->setData(results.run(diary));
        benchmark::DoNotOptimize(chart->picture());
    }
}
BENCHMARK(BM_PrepareAnalyseDraw)->Unit(benchmark::kMillisecond);

void BM_DrawChart(benchmark::State& state) {
    const QList<DiaryEntry> diary = fullDiary();
    const auto chart = makeChart();
    Results results;
    chart->setData(results.run(diary));
    for (auto _ : state)
        benchmark::DoNotOptimize(chart->picture());
}
BENCHMARK(BM_DrawChart)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char* argv[]) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
