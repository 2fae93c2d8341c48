#include "doctor/DoctorReportPdf.h"

#include "doctor/DoctorReportData.h"
#include "platform/Errors.h"
#include "results/Chart.h"

#include <QDir>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <QStringList>

#include <algorithm>
#include <functional>

namespace luneta {

namespace {

// The pages are laid out in pixels of 1/96 inch, with fonts sized in them.
constexpr int kResolution = 96;
constexpr double kMarginMm = 15;
constexpr double kCellPadding = 2;
constexpr double kChartHeight = 250;
constexpr double kFooterRoom = 22;

QFont fontOf(int pixels, bool bold = false, bool italic = false) {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(pixels);
    font.setBold(bold);
    font.setItalic(italic);
    // Measured and painted alike whatever the device.
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

struct Fonts {
    QFont title = fontOf(18, true);
    QFont heading = fontOf(14, true);
    QFont body = fontOf(12);
    QFont closing = fontOf(12, false, true);
    QFont small = fontOf(10);
    QFont table = fontOf(9);
    QFont tableHeader = fontOf(8, true);
    QFont chart = fontOf(10);
    QFont footer = fontOf(9);
};

// One thing placed on a page: painted later, once the number of pages is known.
using Item = std::function<void(QPainter&)>;

// Places blocks top to bottom, starting a new page when a block does not fit.
class Flow {
public:
    Flow(const QPaintDevice& device, double width, double height)
        : m_device(device), m_width(width), m_height(height), m_pages(1) {}

    double width() const { return m_width; }
    QList<QList<Item>>& pages() { return m_pages; }

    void newPage() {
        if (m_y > 0)
            m_pages.append(QList<Item>());
        m_y = 0;
    }
    // Room for `height` more on this page, or a new page.
    void need(double height) {
        if (m_y + height > m_height)
            newPage();
    }
    void skip(double height) {
        if (m_y > 0)
            m_y = std::min(m_y + height, m_height);
    }
    // Places a block of `height` on this page (whatever the room left) and hands its rectangle
    // to `paint`.
    void place(double height, const std::function<void(QPainter&, const QRectF&)>& paint) {
        const QRectF rect(0, m_y, m_width, height);
        m_pages.back().append([paint, rect](QPainter& p) { paint(p, rect); });
        m_y += height;
    }

    double textHeight(const QString& text, const QFont& font, double width) const {
        return QFontMetricsF(font, &m_device)
            .boundingRect(QRectF(0, 0, width, 1e6), Qt::TextWordWrap, text)
            .height();
    }
    double lineWidth(const QString& text, const QFont& font) const {
        return QFontMetricsF(font, &m_device).horizontalAdvance(text);
    }
    // A paragraph over the whole width, kept on one page.
    void text(const QString& text, const QFont& font, const QColor& colour = Qt::black) {
        const double height = textHeight(text, font, m_width);
        need(height);
        place(height, [text, font, colour](QPainter& p, const QRectF& rect) {
            p.setFont(font);
            p.setPen(colour);
            p.drawText(rect, Qt::TextWordWrap, text);
        });
    }

private:
    const QPaintDevice& m_device;
    double m_width;
    double m_height;
    double m_y = 0;
    QList<QList<Item>> m_pages;
};

// Columns as wide as the longest line of their cells where the page allows, never narrower than
// their longest word; the room between is shared by how much each column would still take.
// Headings wrap at will.
QList<double> columnWidths(const Flow& flow, const QStringList& header,
                           const QList<QStringList>& rows, const Fonts& fonts) {
    const qsizetype n = header.size();
    QList<double> least(n, 0), most(n, 0);
    const auto measure = [&](qsizetype c, const QString& cell, const QFont& font, bool heading) {
        for (const QString& line : cell.split(QLatin1Char('\n'))) {
            for (const QString& word : line.split(QLatin1Char(' '), Qt::SkipEmptyParts))
                least[c] = std::max(least[c], flow.lineWidth(word, font) + 2 * kCellPadding + 1);
            most[c] = std::max(
                most[c], heading ? least[c] : flow.lineWidth(line, font) + 2 * kCellPadding + 1);
        }
    };
    for (qsizetype c = 0; c < n; ++c) {
        measure(c, header[c], fonts.tableHeader, true);
        for (const QStringList& row : rows)
            measure(c, row.value(c), fonts.table, false);
    }
    double sumLeast = 0, sumMost = 0;
    for (qsizetype c = 0; c < n; ++c) {
        sumLeast += least[c];
        sumMost += most[c];
    }
    QList<double> widths(n);
    for (qsizetype c = 0; c < n; ++c) {
        if (sumMost <= flow.width())
            widths[c] = most[c] * flow.width() / sumMost;
        else if (sumLeast < flow.width())
            widths[c] =
                least[c] + (most[c] - least[c]) * (flow.width() - sumLeast) / (sumMost - sumLeast);
        else
            widths[c] = least[c] * flow.width() / sumLeast;
    }
    return widths;
}

double rowHeight(const Flow& flow, const QStringList& cells, const QList<double>& widths,
                 const QFont& font) {
    double height = 0;
    for (qsizetype c = 0; c < widths.size(); ++c)
        height =
            std::max(height, flow.textHeight(cells.value(c), font, widths[c] - 2 * kCellPadding));
    return height + 2 * kCellPadding;
}

void tableRow(Flow& flow, const QStringList& cells, const QList<double>& widths, const QFont& font,
              bool header) {
    flow.place(rowHeight(flow, cells, widths, font), [cells, widths, font,
                                                      header](QPainter& p, const QRectF& rect) {
        p.setFont(font);
        double x = rect.left();
        for (qsizetype c = 0; c < widths.size(); ++c) {
            const QRectF cell(x, rect.top(), widths[c], rect.height());
            if (header)
                p.fillRect(cell, QColor(235, 235, 235));
            p.setPen(QPen(QColor(150, 150, 150), 0.5));
            p.drawRect(cell);
            p.setPen(Qt::black);
            p.drawText(cell.adjusted(kCellPadding, kCellPadding, -kCellPadding, -kCellPadding),
                       Qt::TextWordWrap | Qt::AlignHCenter | Qt::AlignTop, cells.value(c));
            x += widths[c];
        }
    });
}

void table(Flow& flow, const DoctorReport& report, const Fonts& fonts) {
    const QList<double> widths = columnWidths(flow, report.tableHeader, report.table, fonts);
    const double headerHeight = rowHeight(flow, report.tableHeader, widths, fonts.tableHeader);
    // The header does not stay alone at the foot of a page.
    flow.need(headerHeight +
              (report.table.isEmpty() ? 0 : rowHeight(flow, report.table[0], widths, fonts.table)));
    tableRow(flow, report.tableHeader, widths, fonts.tableHeader, true);
    for (const QStringList& row : report.table) {
        const qsizetype page = flow.pages().size();
        flow.need(rowHeight(flow, row, widths, fonts.table));
        // A table that goes on to a new page repeats its header there.
        if (flow.pages().size() != page)
            tableRow(flow, report.tableHeader, widths, fonts.tableHeader, true);
        tableRow(flow, row, widths, fonts.table, false);
    }
}

void chart(Flow& flow, const DoctorChart& chart, const Fonts& fonts) {
    double notesHeight = 0;
    for (const QString& note : chart.notes)
        notesHeight += flow.textHeight(note, fonts.small, flow.width());
    // The chart and its notes stay on one page.
    flow.need(kChartHeight + notesHeight + 14);
    flow.place(kChartHeight, [data = chart.data, title = chart.title,
                              font = fonts.chart](QPainter& p, const QRectF& rect) {
        p.setFont(font);
        ChartStyle style;
        style.title = title;
        style.plainBackground = true;
        style.uprightLabels = true;
        paintChart(p, rect, data, style);
    });
    flow.skip(2);
    for (const QString& note : chart.notes)
        flow.text(note, fonts.small);
    flow.skip(12);
}

QList<QList<Item>> layOut(const DoctorReport& report, const QPdfWriter& writer,
                          const Fonts& fonts) {
    Flow flow(writer, writer.width(), writer.height() - kFooterRoom);
    flow.text(report.title, fonts.title);
    flow.skip(8);
    for (const QString& line : report.summary)
        flow.text(line, fonts.body);
    flow.skip(12);
    table(flow, report, fonts);
    flow.skip(10);
    for (const QString& line : report.tableNotes) {
        flow.text(line, fonts.small);
        flow.skip(2);
    }

    flow.newPage();
    flow.text(report.chartsTitle, fonts.heading);
    flow.skip(4);
    flow.text(report.chartLegend, fonts.small);
    flow.skip(10);
    for (const DoctorChart& c : report.charts)
        chart(flow, c, fonts);

    flow.skip(6);
    // The heading stays with the first fact.
    flow.need(flow.textHeight(report.factsTitle, fonts.heading, flow.width()) + 6 +
              flow.textHeight(report.facts.value(0), fonts.body, flow.width()));
    flow.text(report.factsTitle, fonts.heading);
    flow.skip(6);
    for (const QString& fact : report.facts) {
        flow.text(QStringLiteral("• ") + fact, fonts.body);
        flow.skip(4);
    }
    flow.skip(8);
    flow.text(report.closing, fonts.closing);
    return flow.pages();
}

} // namespace

void writeDoctorPdf(const DoctorReport& report, QIODevice& device) {
    QPdfWriter writer(&device);
    writer.setResolution(kResolution);
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                     QMarginsF(kMarginMm, kMarginMm, kMarginMm, kMarginMm),
                                     QPageLayout::Millimeter));
    writer.setTitle(report.title);
    writer.setCreator(QStringLiteral("Luneta"));
    const Fonts fonts;
    const QList<QList<Item>> pages = layOut(report, writer, fonts);

    QPainter painter;
    if (!painter.begin(&writer))
        throw InOutError(QStringLiteral("Не удалось начать запись PDF."));
    for (qsizetype i = 0; i < pages.size(); ++i) {
        if (i > 0)
            writer.newPage();
        for (const Item& item : pages[i])
            item(painter);
        painter.setFont(fonts.footer);
        painter.setPen(QColor(100, 100, 100));
        painter.drawText(
            QRectF(0, writer.height() - kFooterRoom + 8, writer.width(), kFooterRoom - 8),
            Qt::AlignRight | Qt::AlignBottom, report.footer(int(i) + 1, int(pages.size())));
    }
    painter.end();
}

void saveDoctorPdf(const DoctorReport& report, const QString& path) {
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly)) {
        writeDoctorPdf(report, file);
        if (file.commit())
            return;
    }
    throw InOutError(QStringLiteral("Не удалось записать отчёт для врача в файл «%1»: %2")
                         .arg(QDir::toNativeSeparators(path), file.errorString()));
}

} // namespace luneta
