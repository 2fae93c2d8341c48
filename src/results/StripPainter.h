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

// The rows in `rows`, labelled to the left of it, each day's marks centred on its x. A text mark
// that would overlap the one before it in its row is left out, as the chart's x labels are.
void paintStrip(QPainter& p, const QRectF& rows, const ObservationStrip& strip, const ChartX& xOf);

} // namespace luneta
