#pragma once

#include "results/ChartData.h"

#include <QImage>
#include <QWidget>

class QPainter;

namespace luneta {

// How a chart is drawn, besides its data.
struct ChartStyle {
    // The temperature-shift series and the note marks; the report's picture has none of them.
    bool shiftSeries = true;
    // The observation strip under the curve and the fertile band behind it; the report's picture
    // has neither.
    bool observations = true;
    QString title = chart::kTitle;
    // For a printed page: white instead of the window's white-to-grey gradient, x labels written
    // upwards so that one fits under every day even when it is a date, and the points as round
    // dots, which a vector file keeps far smaller than ellipses.
    bool paper = false;
    // A temperature scale fixed by the caller, so that several charts compare; when low is not
    // below high the scale fits the points.
    double low = 0;
    double high = 0;
};

// Draws a chart into `frame` with the painter's font: a logarithmic temperature axis labelled
// every tenth of a degree, the curve in the colours of its points with breaks at null points,
// dotted vertical marks, the points' labels on the x axis and, by the style, the
// temperature-shift series, numbered note marks over the points they belong to, and the
// observation strip under the labels with the fertile band behind the curve.
void paintChart(QPainter& p, const QRectF& frame, const ChartData& data,
                const ChartStyle& style = {});

// The results chart, with the cycle days as x labels. On screen it also draws the
// temperature-shift series: the dashed coverline, the line at the first high day and hollow
// points on marked days.
class Chart : public QWidget {
    Q_OBJECT
public:
    explicit Chart(QWidget* parent = nullptr);

    const ChartData& data() const { return m_data; }
    void setData(ChartData data);
    // Empties the three series.
    void clear();

    // The chart's picture, as the report has it: without the temperature-shift series and the
    // observations, at the picture size when one is set (the report keeps the chart's designed
    // size however large the window is), else at the chart's size.
    QImage picture() const;
    void setPictureSize(QSize size) { m_pictureSize = size; }
    // The same picture as a Windows bitmap file, written whole or not at all. Throws InOutError.
    void saveBitmap(const QString& path) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    ChartData m_data;
    QSize m_pictureSize;
};

} // namespace luneta
