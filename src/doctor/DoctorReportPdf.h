#pragma once

class QIODevice;
class QString;

namespace luneta {

struct DoctorReport;

// Paints the report on A4 pages as a PDF into `device`, which is open for writing: page 1 the
// summary and the table of cycles, then the charts, two or three to a page, then the facts.
// Text and lines stay vector, with the fonts embedded.
void writeDoctorPdf(const DoctorReport& report, QIODevice& device);

// Writes the PDF to `path` through a temporary file that replaces the file only once complete,
// so a failure leaves an existing file as it was. Throws InOutError.
void saveDoctorPdf(const DoctorReport& report, const QString& path);

} // namespace luneta
