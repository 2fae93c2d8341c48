#pragma once

#include "results/ChartData.h"

#include <QImage>
#include <QWidget>

namespace luneta {

// Draws the results chart: a logarithmic temperature axis labelled every tenth of a degree, the
// curve in the colours of its points with breaks at null points, dotted vertical marks and the
// cycle days as x labels. On screen it also draws the temperature-shift series: the dashed
// coverline, the line at the first high day and hollow points on marked days.
class Chart : public QWidget {
    Q_OBJECT
public:
    explicit Chart(QWidget* parent = nullptr);

    const ChartData& data() const { return m_data; }
    void setData(ChartData data);
    // Empties the three series.
    void clear();

    // The chart's picture at its size, as the report has it: without the temperature-shift
    // series.
    QImage picture() const;
    // The same picture as a Windows bitmap file. Throws InOutError.
    void saveBitmap(const QString& path) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void draw(QPainter& painter, bool withShift) const;

    ChartData m_data;
};

} // namespace luneta
