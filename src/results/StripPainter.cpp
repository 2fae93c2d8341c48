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

// The least room between two marks of a row, at full size.
constexpr double kGap = 3;

// A mark of a row before it is placed.
struct Candidate {
    double x;
    QString text;
    double width; // at full size
    bool repeat;  // the same symbol as on the day before
};

// The marks of one row, placed left to right between `left` and `right`.
QList<StripMark> rowMarks(StripRow kind, const QRectF& row, const QList<Candidate>& marks,
                          double left, double right) {
    // Each mark that must show is as large as the room to its neighbours that must show allows:
    // two neighbours share the room between them in proportion to their widths, gap included.
    QList<qsizetype> kept;
    for (qsizetype i = 0; i < marks.size(); ++i)
        if (!marks[i].repeat)
            kept << i;
    const auto half = [&](qsizetype i) { return (marks[i].width + kGap) / 2; };
    QList<double> scales(marks.size(), 1.0);
    for (qsizetype k = 0; k < kept.size(); ++k) {
        const Candidate& m = marks[kept[k]];
        double& s = scales[kept[k]];
        s = std::min({s, (m.x - left) / (m.width / 2), (right - m.x) / (m.width / 2)});
        if (k + 1 < kept.size()) {
            const double shared =
                std::min(1.0, (marks[kept[k + 1]].x - m.x) / (half(kept[k]) + half(kept[k + 1])));
            s = std::min(s, shared);
            scales[kept[k + 1]] = shared;
        }
    }
    const auto box = [&](qsizetype i) {
        const double s = scales[i];
        const double height = row.height() * s;
        return QRectF(marks[i].x - marks[i].width * s / 2, row.center().y() - height / 2,
                      marks[i].width * s, height);
    };

    // A repeat shows at full size where it keeps the gap to the marks on both sides.
    QList<StripMark> placed;
    double free = left;
    qsizetype next = 0; // in `kept`
    for (qsizetype i = 0; i < marks.size(); ++i) {
        const QRectF b = box(i);
        if (marks[i].repeat) {
            const double until = next < kept.size() ? box(kept[next]).left() - kGap : right;
            if (b.left() < free || b.right() > until)
                continue;
        } else {
            ++next;
        }
        placed << StripMark{kind, marks[i].text, b, scales[i]};
        free = b.right() + kGap;
    }
    return placed;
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

QList<StripMark> stripMarks(const QPainter& p, const QRectF& rows, const ObservationStrip& strip,
                            const ChartX& xOf) {
    const QFontMetricsF metrics(p.font());
    const double height = rowHeight(p);
    // A mark may reach halfway into the 6 pixels between the row labels and the rows, and as far
    // past the rows' right end.
    const double left = rows.left() - kGap;
    const double right = rows.right() + kGap;
    QList<StripMark> marks;
    for (qsizetype r = 0; r < strip.rows.size(); ++r) {
        const StripRow kind = strip.rows[r];
        if (kind == StripRow::Bleeding)
            continue;
        QList<Candidate> candidates;
        for (qsizetype d = 0; d < strip.days.size(); ++d) {
            const StripDay& day = strip.days[d];
            const QString text = textOf(kind, day);
            if (text.isEmpty())
                continue;
            const bool repeat = d > 0 && strip.days[d - 1].date == day.date.addDays(-1) &&
                                textOf(kind, strip.days[d - 1]) == text;
            candidates << Candidate{xOf(day.x), text, metrics.horizontalAdvance(text), repeat};
        }
        marks << rowMarks(
            kind, QRectF(rows.left(), rows.top() + double(r) * height, rows.width(), height),
            candidates, left, right);
    }
    return marks;
}

void paintStrip(QPainter& p, const QRectF& rows, const ObservationStrip& strip, const ChartX& xOf) {
    if (strip.rows.isEmpty())
        return;
    p.save();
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
        }
    }
    for (const StripMark& mark : stripMarks(p, rows, strip, xOf)) {
        p.setPen(colourOf(mark.row));
        if (mark.scale == 1) {
            p.drawText(mark.box, Qt::AlignCenter | Qt::TextDontClip, mark.text);
            continue;
        }
        // Scaled as a whole, so that the glyphs keep to the box whatever the font's hinting.
        p.save();
        p.translate(mark.box.center());
        p.scale(mark.scale, mark.scale);
        const QSizeF full = mark.box.size() / mark.scale;
        p.drawText(QRectF(QPointF(-full.width() / 2, -full.height() / 2), full),
                   Qt::AlignCenter | Qt::TextDontClip, mark.text);
        p.restore();
    }
    p.setPen(QPen(kRuleColour, 1));
    p.drawLine(QLineF(rows.topLeft(), rows.topRight()));
    p.drawLines(rules);
    p.restore();
}

} // namespace luneta
