// The report for a doctor over 12 cycles and over a full year of 14: the whole PDF, against
// drawing the same charts into images; and the report's data alone.
#include "BenchMain.h"
#include "doctor/DoctorReportData.h"
#include "doctor/DoctorReportPdf.h"
#include "platform/Conversions.h"

#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>

using namespace luneta;

namespace {

// 12 cycles of 26 to 31 days, or a year of 14 cycles of 24 to 28 days (362 rows); a missing day,
// a marked day and two notes in each.
DoctorReportInput cycles(int count) {
    const int shortest = count > 12 ? 24 : 26;
    const int lengths = count > 12 ? 5 : 6;
    DoctorReportInput in;
    in.profileName = QStringLiteral("default");
    in.displayName = QStringLiteral("Анна");
    in.madeOn = QDate(2007, 12, 1);
    QDate date(2007, 1, 1);
    for (int c = 0; c < count; ++c) {
        const int n = shortest + c % lengths;
        for (int day = 1; day <= n; ++day, date = date.addDays(1)) {
            if (day == 9)
                continue;
            const int tenths = day > n - 13 ? 369 + day % 3 : 363 + day % 4;
            in.diary << DiaryEntry{dateText(date), QString::number(day),
                                   QStringLiteral("%1,%2").arg(tenths / 10).arg(tenths % 10),
                                   day == 4};
            in.notes << (day == 2 || day == n - 10 ? QStringLiteral("заметка дня %1").arg(day)
                                                   : QString());
        }
    }
    return in;
}

void BM_DoctorPdf(benchmark::State& state) {
    const DoctorReport report = doctorReport(cycles(int(state.range(0))));
    if (report.charts.size() != state.range(0))
        state.SkipWithError("not a chart for every cycle");
    for (auto _ : state) {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        writeDoctorPdf(report, buffer);
        benchmark::DoNotOptimize(buffer.data().size());
    }
}
BENCHMARK(BM_DoctorPdf)->ArgName("cycles")->Arg(12)->Arg(14)->Unit(benchmark::kMillisecond);

// At 96 dpi, the charts' size in pixels on the page; at 3 times that (288 dpi), as a bitmap would
// need to print as sharply as the PDF's vector charts.
void BM_DoctorChartImages(benchmark::State& state) {
    const DoctorReport report = doctorReport(cycles(int(state.range(0))));
    const double scale = double(state.range(1));
    // A4 less two margins of 15 mm, in pixels of 1/96 inch.
    const QRectF frame(0, 0, 680, kDoctorChartHeight);
    for (auto _ : state)
        for (const DoctorChart& chart : report.charts) {
            QImage image((frame.size() * scale).toSize(), QImage::Format_RGB32);
            image.fill(Qt::white);
            QPainter painter(&image);
            painter.scale(scale, scale);
            paintDoctorChart(painter, frame, chart);
            painter.end();
            benchmark::DoNotOptimize(image.constBits());
        }
}
BENCHMARK(BM_DoctorChartImages)
    ->ArgNames({"cycles", "scale"})
    ->ArgsProduct({{12, 14}, {1, 3}})
    ->Unit(benchmark::kMillisecond);

void BM_DoctorReportData(benchmark::State& state) {
    const DoctorReportInput in = cycles(12);
    for (auto _ : state)
        benchmark::DoNotOptimize(doctorReport(in));
}
BENCHMARK(BM_DoctorReportData)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return runBenchmarks<QApplication>(argc, argv);
}
