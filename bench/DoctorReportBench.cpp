// The report for a doctor over 12 cycles: the whole PDF, against drawing the same 12 charts into
// images; and the report's data alone.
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

// 12 cycles of 26 to 31 days, a missing day, a marked day and two notes in each.
DoctorReportInput twelveCycles() {
    DoctorReportInput in;
    in.profileName = QStringLiteral("default");
    in.displayName = QStringLiteral("Анна");
    in.madeOn = QDate(2007, 12, 1);
    QDate date(2007, 1, 1);
    for (int c = 0; c < 12; ++c) {
        const int n = 26 + c % 6;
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
    const DoctorReport report = doctorReport(twelveCycles());
    for (auto _ : state) {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        writeDoctorPdf(report, buffer);
        benchmark::DoNotOptimize(buffer.data().size());
    }
}
BENCHMARK(BM_DoctorPdf)->Unit(benchmark::kMillisecond);

// At 96 dpi, the charts' size in pixels on the page; at 3 times that (288 dpi), as a bitmap would
// need to print as sharply as the PDF's vector charts.
void BM_DoctorChartImages(benchmark::State& state) {
    const DoctorReport report = doctorReport(twelveCycles());
    const double scale = double(state.range(0));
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
BENCHMARK(BM_DoctorChartImages)->Arg(1)->Arg(3)->Unit(benchmark::kMillisecond);

void BM_DoctorReportData(benchmark::State& state) {
    const DoctorReportInput in = twelveCycles();
    for (auto _ : state)
        benchmark::DoNotOptimize(doctorReport(in));
}
BENCHMARK(BM_DoctorReportData)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return runBenchmarks<QApplication>(argc, argv);
}
