#pragma once

#include "results/ObservationStrip.h"

#include <QRectF>
#include <functional>

class QPainter;

// The observation strip and the fertile band painted on any painter: the window's, an image's or
// a PDF page's, at the painter's font.
namespace luneta {

// Where a chart x lies on the painter.
using ChartX = std::function<double(double x)>;

// The height of the strip's rows; 0 when it has none.
double stripHeight(const QPainter& p, const ObservationStrip& strip);
// The room its row labels take left of the rows, a gap included; 0 when it has no rows.
double stripLabelRoom(const QPainter& p, const ObservationStrip& strip);

// Shades the fertile bands from the top of `area` to its bottom, cut to its sides. Painted
// before the curve, so that the curve stays on top.
void paintFertileBands(QPainter& p, const QRectF& area, const ObservationStrip& strip,
                       const ChartX& xOf);

// A text mark of the strip as it is drawn: the box it takes on the painter, and the scale of the
// painter's font it is drawn at.
struct StripMark {
    StripRow row;
    QString text;
    QRectF box;
    double scale = 1;
};

// The text marks of the rows in `rows`, each centred on its day's x and its row. No two marks of
// a row come closer than a small gap: where there is no room, a repeat of the symbol of the day
// before is left out, and the marks no day can do without (a peak's P and its 1 2 3, a symbol that
// is not a repeat) are drawn smaller instead.
QList<StripMark> stripMarks(const QPainter& p, const QRectF& rows, const ObservationStrip& strip,
                            const ChartX& xOf);

// The rows in `rows`, labelled to the left of it: the bleeding bars and the text marks.
void paintStrip(QPainter& p, const QRectF& rows, const ObservationStrip& strip, const ChartX& xOf);

} // namespace luneta
