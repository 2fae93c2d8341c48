#pragma once

class QIODevice;
class QPainter;
class QRectF;
class QString;

namespace luneta {

struct DoctorChart;
struct DoctorReport;

// The height of a chart on the pages, in pixels of 1/96 inch; it takes the page's width.
constexpr double kDoctorChartHeight = 250;

// Paints a chart of the report as the pages have it, into `frame` in pixels of 1/96 inch.
void paintDoctorChart(QPainter& painter, const QRectF& frame, const DoctorChart& chart);

// Paints the report on A4 pages as a PDF into `device`, which is open for writing: page 1 the
// summary and the table of cycles, then the charts, two or three to a page, then the facts.
// Text and lines stay vector, with the fonts embedded.
void writeDoctorPdf(const DoctorReport& report, QIODevice& device);

// Writes the PDF to `path` through a temporary file that replaces the file only once complete,
// so a failure leaves an existing file as it was. Throws InOutError.
void saveDoctorPdf(const DoctorReport& report, const QString& path);

} // namespace luneta
