/*
 * Shows the cycle overlay in its own window. OverlayChart scales the series into its plot area,
 * paints the grid, labels and lines, and highlights the line nearest the mouse; CycleOverlayView
 * adds the alignment chooser and a legend list. showCycles stores the diary and cycles and calls
 * refresh, which rebuilds the overlay for the chosen alignment and refills the legend, whose row i
 * matches chart index i and colour(i). Hovering the chart and picking a legend row both go through
 * setHighlighted. The legend's signals are blocked while the chart updates it, so the two never
 * echo each other.
 */
#include "results/CycleOverlayView.h"

#include "platform/Artwork.h"
#include "results/ChartData.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>
#include <cmath>

namespace luneta {

namespace {

// The pixels within which the mouse picks a line.
constexpr double kPickDistance = 8;

// Projects p onto ab and clamps to the segment's ends. When a equals b, t stays 0 and the result
// is the distance to a. For p (5,5), a (0,0) and b (10,0), t = 0.5 and the distance is 5.
double distanceToSegment(const QPointF& p, const QPointF& a, const QPointF& b) {
    const QPointF ab = b - a;
    const double length2 = QPointF::dotProduct(ab, ab);
    const double t =
        length2 > 0 ? std::clamp(QPointF::dotProduct(p - a, ab) / length2, 0.0, 1.0) : 0.0;
    const QPointF d = p - (a + t * ab);
    return std::hypot(d.x(), d.y());
}

} // namespace

OverlayChart::OverlayChart(QWidget* parent) : QWidget(parent) {
    setMouseTracking(true);
    setMinimumSize(480, 260);
}

// A 137° hue step: indices 0 to 3 give 0, 137, 274 and 51.
QColor OverlayChart::colour(int index) {
    // Hues far apart for neighbouring cycles.
    return QColor::fromHsv((index * 137) % 360, 200, 200);
}

// The highlight is reset because old indices may not match the new cycles. The extremes come from
// the cycle points only, falling back to days 1–28 and 36.2–37.2 when there are none.
void OverlayChart::setOverlay(CycleOverlay overlay) {
    m_overlay = std::move(overlay);
    m_highlighted = -1;
    bool any = false;
    for (const OverlaySeries& s : m_overlay.cycles)
        for (const QPointF& p : s.points) {
            m_xMin = any ? std::min(m_xMin, p.x()) : p.x();
            m_xMax = any ? std::max(m_xMax, p.x()) : p.x();
            m_yMin = any ? std::min(m_yMin, p.y()) : p.y();
            m_yMax = any ? std::max(m_yMax, p.y()) : p.y();
            any = true;
        }
    if (!any) {
        m_xMin = 1;
        m_xMax = 28;
        m_yMin = 36.2;
        m_yMax = 37.2;
    }
    // Keeps the x span at least 1, so position() never divides by zero for a single day.
    m_xMax = std::max(m_xMax, m_xMin + 1);
    // Pads by a tenth and snaps to tenths: 36.45 becomes 36.3 and 36.95 becomes 37.1, so the y
    // span is always at least 0.2.
    m_yMin = std::floor(m_yMin * 10 - 1) / 10;
    m_yMax = std::ceil(m_yMax * 10 + 1) / 10;
    update();
}

void OverlayChart::setHighlighted(int index) {
    // An unchanged index returns early, with no repaint or signal, which ends any chart–legend
    // round trip.
    if (index == m_highlighted)
        return;
    m_highlighted = index;
    update();
    emit highlightChanged(index);
}

QRectF OverlayChart::plotArea() const {
    const QFontMetrics metrics(font());
    // The left margin fits a label as wide as "00,0" plus 14 px, and the bottom leaves one text
    // line for the day labels.
    return QRectF(QPointF(metrics.horizontalAdvance(QStringLiteral("00,0")) + 14, 10),
                  QPointF(width() - 10, height() - metrics.height() - 12));
}

QPointF OverlayChart::position(const QPointF& point) const {
    const QRectF area = plotArea();
    // A linear map in which y is inverted, because widget y grows downward.
    return {area.left() + (point.x() - m_xMin) / (m_xMax - m_xMin) * area.width(),
            area.bottom() - (point.y() - m_yMin) / (m_yMax - m_yMin) * area.height()};
}

QList<OverlayChart::DayLabel> OverlayChart::dayLabels() const {
    const QRectF area = plotArea();
    const QFontMetrics metrics(font());
    const int first = int(std::ceil(m_xMin));
    // Only whole days inside the x range can be labelled.
    const int last = int(std::floor(m_xMax));
    // The widest label of the range: a minus sign or a third digit widens the labels of the
    // days before the first high day.
    int widest = 0;
    for (int d = first; d <= last; ++d)
        widest = std::max(widest, metrics.horizontalAdvance(QString::number(d)));
    QList<DayLabel> labels;
    for (const int d : overlayDayLabels(first, last, area.width() / (m_xMax - m_xMin), widest,
                                        metrics.horizontalAdvance(QLatin1Char(' ')) * 2)) {
        const double x = position({double(d), m_yMin}).x();
        const double w = metrics.horizontalAdvance(QString::number(d));
        labels << DayLabel{d, QRectF(x - w / 2, area.bottom() + 4, w, metrics.height())};
    }
    return labels;
}

void OverlayChart::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(rect(), Qt::white);
    const QRectF area = plotArea();
    const QFontMetrics metrics(font());

    // Temperature lines every tenth of a degree, labelled as the results chart labels them.
    const int steps = int(std::lround((m_yMax - m_yMin) * 10));
    // Skips tenths so that labels one text height plus 2 px tall do not overlap. With 20 steps, 16
    // px per label and a 100 px area, 320 / 100 = 3, so every third line is labelled.
    const int every = std::max(1, steps * (metrics.height() + 2) / std::max(1, int(area.height())));
    for (int i = 0; i <= steps; i += every) {
        const double value = m_yMin + i / 10.0;
        const double y = position({m_xMin, value}).y();
        p.setPen(QColor(220, 220, 220));
        p.drawLine(QPointF(area.left(), y), QPointF(area.right(), y));
        p.setPen(Qt::black);
        p.drawText(QRectF(0, y - metrics.height() / 2.0, area.left() - 6, metrics.height()),
                   Qt::AlignRight | Qt::AlignVCenter, chart::temperatureLabel(value));
    }
    // Vertical grid lines fall only at the labelled days.
    for (const DayLabel& label : dayLabels()) {
        const double x = label.box.center().x();
        p.setPen(QColor(235, 235, 235));
        p.drawLine(QPointF(x, area.top()), QPointF(x, area.bottom()));
        p.setPen(Qt::black);
        p.drawText(label.box, Qt::AlignCenter | Qt::TextDontClip, QString::number(label.day));
    }
    p.setPen(Qt::black);
    p.drawRect(area);

    const auto drawLine = [&](const QList<QPointF>& points, const QPen& pen) {
        p.setPen(pen);
        for (qsizetype i = 1; i < points.size(); ++i)
            // A missing day stays a gap.
            if (points[i].x() - points[i - 1].x() <= 1)
                p.drawLine(position(points[i - 1]), position(points[i]));
    };
    // The highlighted cycle is skipped here and drawn last, over everything; the other lines fade
    // to alpha 70 while one is highlighted.
    for (int i = 0; i < m_overlay.cycles.size(); ++i) {
        if (i == m_highlighted)
            continue;
        QColor c = colour(i);
        if (m_highlighted >= 0)
            c.setAlpha(70);
        const OverlaySeries& s = m_overlay.cycles[i];
        drawLine(s.points, QPen(c, 1.5, s.running ? Qt::DashLine : Qt::SolidLine));
    }
    // The average lies above the faded lines but under the highlighted one, and lightens while a
    // cycle is highlighted.
    drawLine(m_overlay.average, QPen(QColor(0, 0, 0, m_highlighted >= 0 ? 90 : 220), 3.5));
    if (m_highlighted >= 0) {
        const OverlaySeries& s = m_overlay.cycles[m_highlighted];
        drawLine(s.points,
                 QPen(colour(m_highlighted), 3, s.running ? Qt::DashLine : Qt::SolidLine));
    }
}

// Picks the cycle with a segment strictly nearer than 8 px, so ties keep the earlier cycle. At a
// gap or the last point the segment collapses to the point itself. With nothing near, the result
// is −1, which clears the highlight.
void OverlayChart::mouseMoveEvent(QMouseEvent* event) {
    const QPointF at = event->position();
    int nearest = -1;
    double best = kPickDistance;
    for (int i = 0; i < m_overlay.cycles.size(); ++i) {
        const QList<QPointF>& points = m_overlay.cycles[i].points;
        for (qsizetype k = 0; k < points.size(); ++k) {
            const QPointF a = position(points[k]);
            const QPointF b = k + 1 < points.size() && points[k + 1].x() - points[k].x() <= 1
                                  ? position(points[k + 1])
                                  : a;
            const double d = distanceToSegment(at, a, b);
            if (d < best) {
                best = d;
                nearest = i;
            }
        }
    }
    setHighlighted(nearest);
}

void OverlayChart::leaveEvent(QEvent*) {
    // Leaving the widget clears the highlight.
    setHighlighted(-1);
}

CycleOverlayView::CycleOverlayView(QWidget* parent)
    : QWidget(parent, Qt::Window), m_alignment(new QComboBox(this)),
      m_chart(new OverlayChart(this)), m_legend(new QListWidget(this)) {
    setWindowTitle(QStringLiteral("Циклы вместе"));
    setWindowIcon(programIcon());
    m_alignment->addItems({QStringLiteral("по первому дню цикла"),
                           QStringLiteral("по первому дню подъёма температуры")});
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("Совместить циклы:"), this));
    top->addWidget(m_alignment);
    top->addStretch();
    auto* middle = new QHBoxLayout;
    middle->addWidget(m_chart, 1);
    m_legend->setFixedWidth(270);
    middle->addWidget(m_legend);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(middle, 1);
    auto* note = new QLabel(QStringLiteral("Толстая чёрная линия — средняя температура по дням; "
                                           "идущий цикл — пунктиром. Дни с отметкой «нарушено» "
                                           "не показаны."),
                            this);
    note->setWordWrap(true);
    layout->addWidget(note);
    resize(860, 440);

    // Changing the alignment rebuilds the overlay and the legend.
    connect(m_alignment, &QComboBox::currentIndexChanged, this, [this] { refresh(); });
    connect(m_chart, &OverlayChart::highlightChanged, this, [this](int index) {
        // The blocker stops currentRowChanged from calling setHighlighted back; a row of −1 clears
        // the legend selection.
        const QSignalBlocker quiet(m_legend);
        m_legend->setCurrentRow(index);
    });
    connect(m_legend, &QListWidget::currentRowChanged, m_chart, &OverlayChart::setHighlighted);
}

// The diary and cycles are kept so that refresh can rebuild them when the alignment changes.
void CycleOverlayView::showCycles(const QList<DiaryEntry>& diary, const QList<ShiftCycle>& cycles) {
    m_diary = diary;
    m_cycles = cycles;
    refresh();
    show();
}

void CycleOverlayView::refresh() {
    // Item 0 is the first one added, the cycle-day alignment.
    const auto alignment =
        m_alignment->currentIndex() == 0 ? OverlayAlignment::CycleDay : OverlayAlignment::FirstHigh;
    m_chart->setOverlay(overlayCycles(m_diary, m_cycles, alignment));
    // Blocked so that clearing and refilling the list push no row changes into the chart, whose
    // highlight setOverlay has just reset.
    const QSignalBlocker quiet(m_legend);
    m_legend->clear();
    const QList<OverlaySeries>& series = m_chart->overlay().cycles;
    for (int i = 0; i < series.size(); ++i) {
        QPixmap swatch(14, 14);
        swatch.fill(OverlayChart::colour(i));
        m_legend->addItem(new QListWidgetItem(
            QIcon(swatch),
            series[i].label + (series[i].running ? QStringLiteral(", идёт") : QString())));
    }
    if (series.isEmpty())
        m_legend->addItem(QStringLiteral("Нет циклов с найденным подъёмом"));
}

} // namespace luneta
