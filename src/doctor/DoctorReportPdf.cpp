#include "doctor/DoctorReportPdf.h"

#include "doctor/DoctorReportData.h"
#include "platform/Errors.h"
#include "platform/WholeFile.h"
#include "results/Chart.h"
#include "results/StripPainter.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QStringList>
#include <QTextLayout>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>

namespace luneta {

namespace {

// The pages are laid out in pixels of 1/96 inch, with fonts sized in them.
constexpr int kResolution = 96;
constexpr double kMarginMm = 15;
constexpr double kCellPadding = 2;
constexpr double kFooterRoom = 22;

QFont fontOf(int pixels, bool bold = false) {
    QFont font;
    // Emoji from a font with outlines: the colour emoji font the screen uses has none a PDF can
    // carry, and they would come out blank.
    font.setFamilies({QStringLiteral("DejaVu Sans"), QStringLiteral("Symbola")});
    font.setPixelSize(pixels);
    font.setBold(bold);
    // Measured and painted alike whatever the device.
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

QFont chartFont() {
    return fontOf(10);
}

struct Fonts {
    QFont title = fontOf(18);
    QFont heading = fontOf(14);
    QFont body = fontOf(12);
    QFont small = fontOf(10);
    QFont table = fontOf(9);
    QFont tableHeader = fontOf(8);
    QFont footer = fontOf(9);
};

// One thing placed on a page: painted later, once the number of pages is known.
using Item = std::function<void(QPainter&)>;

// A text laid out once for its width: measured for the flow, then painted as laid out. Line
// feeds break lines.
class Paragraph {
public:
    Paragraph(QString text, const QFont& font, const QPaintDevice& device, double width,
              Qt::Alignment alignment = Qt::AlignLeft)
        : m_layout(std::make_shared<QTextLayout>(
              text.replace(QLatin1Char('\n'), QChar::LineSeparator), font, &device)) {
        QTextOption option(alignment);
        // A word wider than the line (a long link in a note) breaks rather than runs off.
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        m_layout->setTextOption(option);
        m_layout->beginLayout();
        for (QTextLine line = m_layout->createLine(); line.isValid();
             line = m_layout->createLine()) {
            line.setLineWidth(width);
            line.setPosition(QPointF(0, m_height));
            m_height += line.height();
        }
        m_layout->endLayout();
    }
    double height() const { return m_height; }
    void draw(QPainter& p, const QPointF& at) const { m_layout->draw(&p, at); }

private:
    std::shared_ptr<QTextLayout> m_layout;
    double m_height = 0;
};

// Places blocks top to bottom, starting a new page when a block does not fit.
class Flow {
public:
    Flow(const QPaintDevice& device, double width, double height)
        : m_device(device), m_width(width), m_height(height), m_pages(1) {}

    const QPaintDevice& device() const { return m_device; }
    double width() const { return m_width; }
    qsizetype pageCount() const { return m_pages.size(); }
    QList<QList<Item>> pages() const { return m_pages; }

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

    Paragraph paragraph(const QString& text, const QFont& font) const {
        return Paragraph(text, font, m_device, m_width);
    }
    // A paragraph over the whole width, kept on one page.
    void text(const Paragraph& paragraph) {
        need(paragraph.height());
        place(paragraph.height(), [paragraph](QPainter& p, const QRectF& rect) {
            p.setPen(Qt::black);
            paragraph.draw(p, rect.topLeft());
        });
    }
    void text(const QString& text, const QFont& font) { this->text(paragraph(text, font)); }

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
    // Many cells and words repeat; measuring lays the text out anew each time. One cache for
    // each font.
    QHash<QString, double> measured[2];
    const auto advance = [&](const QString& text, const QFontMetricsF& metrics, bool heading) {
        QHash<QString, double>& cache = measured[heading ? 1 : 0];
        const auto known = cache.constFind(text);
        if (known != cache.cend())
            return *known;
        return *cache.insert(text, metrics.horizontalAdvance(text) + 2 * kCellPadding + 1);
    };
    const auto measure = [&](qsizetype c, const QString& cell, const QFontMetricsF& metrics,
                             bool heading) {
        for (const QString& line : cell.split(QLatin1Char('\n'))) {
            for (const QString& word : line.split(QLatin1Char(' '), Qt::SkipEmptyParts))
                least[c] = std::max(least[c], advance(word, metrics, heading));
            most[c] = std::max(most[c], heading ? least[c] : advance(line, metrics, heading));
        }
    };
    const QFontMetricsF headerMetrics(fonts.tableHeader, &flow.device());
    const QFontMetricsF cellMetrics(fonts.table, &flow.device());
    for (qsizetype c = 0; c < n; ++c) {
        measure(c, header[c], headerMetrics, true);
        for (const QStringList& row : rows)
            measure(c, row.value(c), cellMetrics, false);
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

struct TableRow {
    QList<Paragraph> cells;
    double height = 0;
    bool header = false;
};

TableRow tableRow(const Flow& flow, const QStringList& texts, const QList<double>& widths,
                  const QFont& font, bool header) {
    TableRow row{{}, 0, header};
    for (qsizetype c = 0; c < widths.size(); ++c) {
        row.cells << Paragraph(texts.value(c), font, flow.device(), widths[c] - 2 * kCellPadding,
                               Qt::AlignHCenter);
        row.height = std::max(row.height, row.cells.back().height() + 2 * kCellPadding);
    }
    return row;
}

void place(Flow& flow, const TableRow& row, const QList<double>& widths) {
    flow.place(row.height, [row, widths](QPainter& p, const QRectF& rect) {
        double x = rect.left();
        for (qsizetype c = 0; c < widths.size(); ++c) {
            const QRectF cell(x, rect.top(), widths[c], rect.height());
            if (row.header)
                p.fillRect(cell, QColor(235, 235, 235));
            p.setPen(QPen(QColor(150, 150, 150), 0.5));
            p.drawRect(cell);
            p.setPen(Qt::black);
            row.cells[c].draw(p, cell.topLeft() + QPointF(kCellPadding, kCellPadding));
            x += widths[c];
        }
    });
}

// A table under its title, if it has one.
void table(Flow& flow, const QStringList& headerTexts, const QList<QStringList>& rowTexts,
           const Fonts& fonts, const std::optional<Paragraph>& title = std::nullopt) {
    const QList<double> widths = columnWidths(flow, headerTexts, rowTexts, fonts);
    const TableRow header = tableRow(flow, headerTexts, widths, fonts.tableHeader, true);
    QList<TableRow> rows;
    for (const QStringList& texts : rowTexts)
        rows << tableRow(flow, texts, widths, fonts.table, false);
    // The title and the header do not stay alone at the foot of a page.
    flow.need((title ? title->height() + 4 : 0) + header.height +
              (rows.isEmpty() ? 0 : rows[0].height));
    if (title) {
        flow.text(*title);
        flow.skip(4);
    }
    place(flow, header, widths);
    for (const TableRow& row : rows) {
        const qsizetype page = flow.pageCount();
        flow.need(row.height);
        // A table that goes on to a new page repeats its header there.
        if (flow.pageCount() != page)
            place(flow, header, widths);
        place(flow, row, widths);
    }
}

// A chart with its notes under it, kept on one page. The strip of her observations adds to the
// chart's height, so that the curve keeps its room.
struct ChartBlock {
    const DoctorChart* chart;
    double chartHeight;
    QList<Paragraph> notes;
    double height = chartHeight + 14;
};

ChartBlock chartBlock(const Flow& flow, const DoctorChart& chart, const Fonts& fonts) {
    QImage measure(1, 1, QImage::Format_RGB32);
    QPainter painter(&measure);
    painter.setFont(chartFont());
    ChartBlock block{&chart, kDoctorChartHeight + stripHeight(painter, chart.data.strip), {}};
    for (const QString& note : chart.notes) {
        block.notes << flow.paragraph(note, fonts.small);
        block.height += block.notes.back().height();
    }
    return block;
}

void place(Flow& flow, const ChartBlock& block) {
    flow.need(block.height);
    const DoctorChart& chart = *block.chart;
    flow.place(block.chartHeight,
               [&chart](QPainter& p, const QRectF& rect) { paintDoctorChart(p, rect, chart); });
    flow.skip(2);
    for (const Paragraph& note : block.notes)
        flow.text(note);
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
    table(flow, report.tableHeader, report.table, fonts);
    flow.skip(10);
    if (!report.doubleCheckTable.isEmpty()) {
        table(flow, report.doubleCheckHeader, report.doubleCheckTable, fonts,
              flow.paragraph(report.doubleCheckTitle, fonts.body));
        flow.skip(10);
    }
    for (const QString& line : report.tableNotes) {
        flow.text(line, fonts.small);
        flow.skip(2);
    }

    flow.skip(16);
    const Paragraph chartsTitle = flow.paragraph(report.chartsTitle, fonts.heading);
    const Paragraph legend = flow.paragraph(report.chartLegend, fonts.small);
    QList<ChartBlock> charts;
    for (const DoctorChart& c : report.charts)
        charts << chartBlock(flow, c, fonts);
    // The heading and the legend stay with the first chart and its notes.
    flow.need(chartsTitle.height() + 4 + legend.height() + 10 +
              (charts.isEmpty() ? 0 : charts[0].height));
    flow.text(chartsTitle);
    flow.skip(4);
    flow.text(legend);
    flow.skip(10);
    for (const ChartBlock& block : charts)
        place(flow, block);

    flow.skip(6);
    const Paragraph heading = flow.paragraph(report.factsTitle, fonts.heading);
    QList<Paragraph> facts;
    for (const QString& fact : report.facts)
        facts << flow.paragraph(QStringLiteral("• ") + fact, fonts.body);
    // The heading stays with the first fact.
    flow.need(heading.height() + 6 + (facts.isEmpty() ? 0 : facts[0].height()));
    flow.text(heading);
    flow.skip(6);
    for (const Paragraph& fact : facts) {
        flow.text(fact);
        flow.skip(4);
    }
    flow.skip(8);
    flow.text(report.closing, fonts.body);
    return flow.pages();
}

} // namespace

void paintDoctorChart(QPainter& painter, const QRectF& frame, const DoctorChart& chart) {
    painter.setFont(chartFont());
    ChartStyle style;
    style.title = chart.title;
    style.paper = true;
    style.low = chart.low;
    style.high = chart.high;
    paintChart(painter, frame, chart.data, style);
}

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
    QBuffer pdf;
    pdf.open(QIODevice::WriteOnly);
    writeDoctorPdf(report, pdf);
    writeFileWhole(path, pdf.data(), QStringLiteral("Не удалось записать отчёт для врача в файл"));
}

} // namespace luneta
