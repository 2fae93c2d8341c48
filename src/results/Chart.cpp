#include "results/Chart.h"

#include "platform/Errors.h"
#include "platform/WholeFile.h"
#include "results/StripPainter.h"

#include <QBuffer>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

namespace luneta {

namespace {

QColor colourOf(std::uint32_t rgb) {
    return QColor::fromRgb(QRgb(0xFF000000u | rgb));
}

// Draws the lines between consecutive points that are not null; a null point breaks the line.
template <typename Map>
void drawSeries(QPainter& p, const QList<ChartPoint>& points, const Map& map, Qt::PenStyle style,
                int width, bool colourPerPoint) {
    for (qsizetype i = 1; i < points.size(); ++i) {
        const ChartPoint& a = points[i - 1];
        const ChartPoint& b = points[i];
        if (a.null || b.null)
            continue;
        p.setPen(QPen(colourOf(colourPerPoint ? b.colour : points.front().colour), width, style));
        p.drawLine(map(a), map(b));
    }
}

} // namespace

Chart::Chart(QWidget* parent) : QWidget(parent) {}

void Chart::setData(ChartData data) {
    m_data = std::move(data);
    update();
}

void Chart::clear() {
    setData({});
}

QImage Chart::picture() const {
    const QSize at = m_pictureSize.isValid() ? m_pictureSize : size();
    QImage image(at, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    paintChart(painter, QRectF(QPointF(0, 0), at), m_data,
               ChartStyle{.shiftSeries = false, .observations = false});
    return image;
}

void Chart::saveBitmap(const QString& path) const {
    QBuffer bitmap;
    bitmap.open(QIODevice::WriteOnly);
    if (!picture().save(&bitmap, "BMP"))
        throw InOutError(QStringLiteral("Не удалось составить рисунок графика."));
    writeFileWhole(path, bitmap.data(),
                   QStringLiteral("Не удалось записать рисунок графика в файл"));
}

void Chart::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    paintChart(painter, rect(), m_data);
}

namespace {

// Paints into (0, 0, size).
void paintInside(QPainter& p, const QSizeF& size, const ChartData& data, const ChartStyle& style) {
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF all(QPointF(0, 0), size);
    if (style.paper) {
        p.fillRect(all, Qt::white);
    } else {
        QLinearGradient background(all.topLeft(), all.bottomLeft());
        background.setColorAt(0, Qt::white);
        background.setColorAt(1, QColor(192, 192, 192));
        p.fillRect(all, background);
    }

    QFont font = p.font();
    const QFontMetrics metrics(font);
    const int lineHeight = metrics.height();
    QFont titleFont = font;
    // On paper the title is set off by its place alone: a bold face would be one more font to
    // embed in the file.
    titleFont.setBold(!style.paper);
    p.setFont(titleFont);
    p.setPen(Qt::black);
    p.drawText(QRectF(0, 5, size.width(), lineHeight), Qt::AlignCenter, style.title);
    p.setFont(font);

    // Each label is measured once: measuring lays the text out anew.
    QList<double> labelWidths;
    labelWidths.reserve(data.curve.size());
    for (const ChartPoint& pt : data.curve)
        labelWidths << metrics.horizontalAdvance(pt.label);
    // Upright labels need the room of the longest one under the axis.
    double labelRoom = lineHeight;
    if (style.paper)
        for (const double w : labelWidths)
            labelRoom = std::max(labelRoom, w);

    // The strip goes under the x labels; its row labels may need more room on the left.
    const bool strip = style.observations && !data.strip.rows.isEmpty();
    const double stripRoom = strip ? stripHeight(p, data.strip) + 4 : 0;
    // Room on the left for the axis title and labels, at the top for the title, at the bottom
    // for the x labels; 5 pixels on the right.
    const double left =
        std::max(lineHeight + metrics.horizontalAdvance(QStringLiteral("00,0")) + 16.0,
                 strip ? stripLabelRoom(p, data.strip) : 0.0);
    const QRectF area(QPointF(left, 10 + lineHeight),
                      QPointF(size.width() - 5, size.height() - labelRoom - 10 - stripRoom));
    if (area.width() < 10 || area.height() < 10)
        return;

    // The temperature range, widened to whole tenths around every point shown.
    double low = 0, high = 0;
    double first = 0, last = 0;
    bool any = false;
    for (const QList<ChartPoint>* series : {&data.curve, &data.ovulation, &data.cycleEnds})
        for (const ChartPoint& pt : *series) {
            if (pt.null || pt.y <= 0)
                continue;
            low = any ? std::min(low, pt.y) : pt.y;
            high = any ? std::max(high, pt.y) : pt.y;
            first = any ? std::min(first, pt.x) : pt.x;
            last = any ? std::max(last, pt.x) : pt.x;
            any = true;
        }
    if (!any) {
        low = 36;
        high = 37;
        first = last = 1;
    }
    if (style.low < style.high) {
        low = std::min(low, style.low);
        high = std::max(high, style.high);
    }
    low = std::max(0.1, std::floor(low * 10 - 1) / 10);
    high = std::ceil(high * 10 + 1) / 10;
    const double logLow = std::log(low);
    const double logSpan = std::log(high) - logLow;
    const double positions = last - first + 1;
    auto xOf = [&](double x) { return area.left() + (x - first + 0.5) * area.width() / positions; };
    auto yOf = [&](double y) {
        return area.bottom() - (std::log(std::max(y, low)) - logLow) / logSpan * area.height();
    };
    auto map = [&](const ChartPoint& pt) { return QPointF(xOf(pt.x), yOf(pt.y)); };
    const QRectF stripRows(area.left(), area.bottom() + labelRoom + 8, area.width(), stripRoom - 4);
    // The band goes on through the x labels and the strip.
    if (style.observations)
        paintFertileBands(p,
                          QRectF(area.topLeft(),
                                 QPointF(area.right(), strip ? stripRows.bottom() : area.bottom())),
                          data.strip, xOf);

    // Labels every tenth of a degree, fewer when they would overlap; two minor lines between.
    const int steps = int(std::lround((high - low) / chart::kTemperatureStep));
    int every = 1;
    while (steps / every * (lineHeight + 2) > area.height())
        every = every == 1 ? 2 : every == 2 ? 5 : every * 2;
    // The lines of one pen go in one call: a vector page then carries the pen once.
    QList<QLineF> major, minor;
    p.setPen(Qt::black);
    for (int i = 0; i <= steps; i += every) {
        const double value = low + i * chart::kTemperatureStep;
        const double y = yOf(value);
        major << QLineF(area.left(), y, area.right(), y)
              << QLineF(area.left() - 7, y, area.left(), y);
        // Labels are not clipped to their boxes, which they fit: a vector page would carry a
        // clip path for each.
        p.drawText(QRectF(0, y - lineHeight / 2.0, area.left() - 9, lineHeight),
                   Qt::AlignRight | Qt::AlignVCenter | Qt::TextDontClip,
                   chart::temperatureLabel(value));
        if (i + every <= steps)
            for (int m = 1; m <= 2; ++m) {
                const double at = yOf(value + every * chart::kTemperatureStep * m / 3);
                minor << QLineF(area.left(), at, area.right(), at);
            }
    }
    p.setPen(QPen(QColor(128, 128, 128), 1));
    p.drawLines(major);
    p.setPen(QPen(QColor(170, 170, 170), 1, Qt::DotLine));
    p.drawLines(minor);
    p.save();
    p.translate(lineHeight, area.center().y());
    p.rotate(-90);
    p.setPen(Qt::black);
    // Beside a plot made low by the strip, the axis title may run past the plot's ends.
    p.drawText(QRectF(-area.height() / 2, -lineHeight, area.height(), lineHeight),
               Qt::AlignCenter | Qt::TextDontClip, chart::kTemperatureAxis);
    p.restore();

    // The x labels under the curve, skipping those that would overlap the previous one. Upright
    // ones end just under the axis, written in one turn of the painter.
    double free = area.left() - 1000;
    p.setPen(Qt::black);
    if (style.paper) {
        p.save();
        p.translate(0, area.bottom() + 4);
        p.rotate(-90);
    }
    for (qsizetype i = 0; i < data.curve.size(); ++i) {
        const ChartPoint& pt = data.curve[i];
        const double x = xOf(pt.x);
        const double w = labelWidths[i];
        const double across = style.paper ? lineHeight : w;
        if (x - across / 2 < free)
            continue;
        if (style.paper)
            p.drawText(QPointF(-w, x + (metrics.ascent() - metrics.descent()) / 2.0), pt.label);
        else
            p.drawText(QRectF(x - w / 2, area.bottom() + 4, w, lineHeight),
                       Qt::AlignCenter | Qt::TextDontClip, pt.label);
        free = x + across / 2 + (style.paper ? 1 : 3);
    }
    if (style.paper)
        p.restore();
    p.setPen(QPen(Qt::black, 1));
    p.drawLine(area.bottomLeft(), area.bottomRight());
    if (strip)
        paintStrip(p, stripRows, data.strip, xOf);

    p.setClipRect(area.adjusted(-3, -3, 3, 3));
    drawSeries(p, data.ovulation, map, Qt::DotLine, 1, false);
    drawSeries(p, data.cycleEnds, map, Qt::DotLine, 1, false);
    if (style.shiftSeries) {
        drawSeries(p, data.coverline, map, Qt::DashLine, 1, false);
        drawSeries(p, data.firstHigh, map, Qt::SolidLine, 1, false);
    }
    drawSeries(p, data.curve, map, Qt::SolidLine, 2, true);
    if (style.paper) {
        // One path for each run of points of one colour.
        QList<QPointF> run;
        for (qsizetype i = 0; i < data.curve.size(); ++i) {
            const ChartPoint& pt = data.curve[i];
            if (!pt.null)
                run << map(pt);
            if (i + 1 < data.curve.size() && data.curve[i + 1].colour == pt.colour)
                continue;
            p.setPen(QPen(colourOf(pt.colour), 5, Qt::SolidLine, Qt::RoundCap));
            p.drawPoints(run.constData(), int(run.size()));
            run.clear();
        }
    } else {
        for (const ChartPoint& pt : data.curve) {
            if (pt.null)
                continue;
            p.setPen(QPen(colourOf(pt.colour), 1));
            p.setBrush(colourOf(pt.colour));
            p.drawEllipse(map(pt), 2, 2);
        }
    }
    if (!style.shiftSeries)
        return;
    // Days marked "нарушено": the point hollow, so the eye discounts it as the rule does.
    for (const ChartPoint& pt : data.hollow) {
        if (pt.null)
            continue;
        p.setPen(QPen(colourOf(pt.colour), 1.5));
        p.setBrush(Qt::white);
        p.drawEllipse(map(pt), 3.5, 3.5);
    }
    // The numbers of the notes above their points; they may rise above the plot.
    p.setClipping(false);
    for (const ChartPoint& pt : data.notes) {
        if (pt.null)
            continue;
        const QPointF at = map(pt);
        const double w = metrics.horizontalAdvance(pt.label);
        p.setPen(colourOf(pt.colour));
        p.drawText(QRectF(at.x() - w / 2, at.y() - 5 - lineHeight, w, lineHeight),
                   Qt::AlignCenter | Qt::TextDontClip, pt.label);
    }
}

} // namespace

void paintChart(QPainter& p, const QRectF& frame, const ChartData& data, const ChartStyle& style) {
    p.save();
    p.translate(frame.topLeft());
    paintInside(p, frame.size(), data, style);
    p.restore();
}

} // namespace luneta
