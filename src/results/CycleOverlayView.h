#pragma once

#include "results/CycleOverlay.h"

#include <QWidget>

class QComboBox;
class QListWidget;

namespace luneta {

// Draws the cycles of an overlay on one chart, the average thicker; the cycle under the mouse
// is drawn over the others.
class OverlayChart : public QWidget {
    Q_OBJECT
public:
    explicit OverlayChart(QWidget* parent = nullptr);

    void setOverlay(CycleOverlay overlay);
    const CycleOverlay& overlay() const { return m_overlay; }
    // The cycle (index into the overlay's cycles) drawn over the others, or -1.
    int highlighted() const { return m_highlighted; }
    void setHighlighted(int index);
    // The colour of a cycle's line, as the legend shows it.
    static QColor colour(int index);
    // Where a point of the chart lies on the widget.
    QPointF position(const QPointF& point) const;

    struct DayLabel {
        int day;
        QRectF box; // the text's own width, centred under the day
    };
    // The days labelled under the x axis, as many as fit without touching.
    QList<DayLabel> dayLabels() const;

signals:
    void highlightChanged(int index);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    QRectF plotArea() const;

    CycleOverlay m_overlay;
    int m_highlighted = -1;
    double m_xMin = 0, m_xMax = 1, m_yMin = 36, m_yMax = 37;
};

// "Циклы вместе": every cycle as its own line, aligned on cycle day 1 or on the first high day.
class CycleOverlayView : public QWidget {
    Q_OBJECT
public:
    explicit CycleOverlayView(QWidget* parent = nullptr);

    void showCycles(const QList<DiaryEntry>& diary, const QList<ShiftCycle>& cycles);

    QComboBox* alignment() const { return m_alignment; }
    OverlayChart* chart() const { return m_chart; }
    QListWidget* legend() const { return m_legend; }

private:
    void refresh();

    QComboBox* m_alignment;
    OverlayChart* m_chart;
    QListWidget* m_legend;
    QList<DiaryEntry> m_diary;
    QList<ShiftCycle> m_cycles;
};

} // namespace luneta
