#include "results/StripPainter.h"

#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>

namespace luneta {

namespace {

const QColor kBandColour(255, 105, 180, 48);
const QColor kRuleColour(170, 170, 170);
const QColor kBleedingColour(192, 0, 32);
const QColor kSpottingColour(224, 128, 144);
const QColor kPeakColour(112, 0, 160);
const QColor kTestColour(208, 96, 0);
const QColor kIntimacyColour(200, 0, 120);

double rowHeight(const QPainter& p) {
    return QFontMetricsF(p.font()).height() + 2;
}

// A text mark of the row, or empty.
QString textOf(StripRow row, const StripDay& day) {
    switch (row) {
    case StripRow::Bleeding:
        break;
    case StripRow::Mucus:
        return day.mucus;
    case StripRow::Peak:
        return day.peak;
    case StripRow::OvulationTest:
        return day.positiveTest ? QStringLiteral("+") : QString();
    case StripRow::Intimacy:
        return day.intimacy ? QString(QChar(kIntimacySymbol)) : QString();
    }
    return QString();
}

QColor colourOf(StripRow row) {
    switch (row) {
    case StripRow::Peak:
        return kPeakColour;
    case StripRow::OvulationTest:
        return kTestColour;
    case StripRow::Intimacy:
        return kIntimacyColour;
    case StripRow::Bleeding:
    case StripRow::Mucus:
        break;
    }
    return Qt::black;
}

// Bleeding as a bar rising with its strength from the row's foot; spotting as a dot.
void paintBleeding(QPainter& p, const QRectF& row, const StripDay& day, double width) {
    const double foot = row.bottom() - 2;
    const double full = row.height() - 4;
    switch (day.bleeding) {
    case Bleeding::NotObserved:
    case Bleeding::None:
        return;
    case Bleeding::Spotting: {
        const double r = std::min(width, full / 3) / 2;
        p.setBrush(kSpottingColour);
        p.drawEllipse(QPointF(day.x, foot - r), r, r);
        return;
    }
    case Bleeding::Light:
    case Bleeding::Medium:
    case Bleeding::Heavy:
        break;
    }
    const double height = full * int(day.bleeding) / int(Bleeding::Heavy);
    p.setBrush(kBleedingColour);
    p.drawRect(QRectF(day.x - width / 2, foot - height, width, height));
}

} // namespace

double stripHeight(const QPainter& p, const ObservationStrip& strip) {
    return rowHeight(p) * double(strip.rows.size());
}

double stripLabelRoom(const QPainter& p, const ObservationStrip& strip) {
    const QFontMetricsF metrics(p.font());
    double widest = 0;
    for (const StripRow row : strip.rows)
        widest = std::max(widest, metrics.horizontalAdvance(stripRowLabel(row)));
    return strip.rows.isEmpty() ? 0 : widest + 8;
}

void paintFertileBands(QPainter& p, const QRectF& area, const ObservationStrip& strip,
                       const ChartX& xOf) {
    for (const FertileBand& band : strip.bands) {
        const double from = std::max(area.left(), xOf(band.from));
        const double to = std::min(area.right(), xOf(band.to));
        if (from < to)
            p.fillRect(QRectF(from, area.top(), to - from, area.height()), kBandColour);
    }
}

void paintStrip(QPainter& p, const QRectF& rows, const ObservationStrip& strip, const ChartX& xOf) {
    if (strip.rows.isEmpty())
        return;
    p.save();
    const QFontMetricsF metrics(p.font());
    const double height = rowHeight(p);
    const double step = std::abs(xOf(1) - xOf(0));
    const double barWidth = std::clamp(step * 0.6, 1.0, height * 0.6);

    // The days at their places on the painter.
    QList<StripDay> days = strip.days;
    for (StripDay& day : days)
        day.x = xOf(day.x);

    const double labelWidth = stripLabelRoom(p, strip) - 8;
    QList<QLineF> rules;
    for (qsizetype r = 0; r < strip.rows.size(); ++r) {
        const StripRow kind = strip.rows[r];
        const QRectF row(rows.left(), rows.top() + double(r) * height, rows.width(), height);
        rules << QLineF(row.bottomLeft(), row.bottomRight());
        p.setPen(Qt::black);
        p.drawText(QRectF(row.left() - 6 - labelWidth, row.top(), labelWidth, height),
                   Qt::AlignRight | Qt::AlignVCenter | Qt::TextDontClip, stripRowLabel(kind));
        if (kind == StripRow::Bleeding) {
            p.setPen(Qt::NoPen);
            for (const StripDay& day : days)
                paintBleeding(p, row, day, barWidth);
            continue;
        }
        p.setPen(colourOf(kind));
        double free = row.left();
        for (const StripDay& day : days) {
            const QString text = textOf(kind, day);
            if (text.isEmpty())
                continue;
            const double w = metrics.horizontalAdvance(text);
            if (day.x - w / 2 < free)
                continue;
            p.drawText(QRectF(day.x - w / 2, row.top(), w, height),
                       Qt::AlignCenter | Qt::TextDontClip, text);
            free = day.x + w / 2 + 1;
        }
    }
    p.setPen(QPen(kRuleColour, 1));
    p.drawLine(QLineF(rows.topLeft(), rows.topRight()));
    p.drawLines(rules);
    p.restore();
}

} // namespace luneta
