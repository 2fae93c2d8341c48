/*
 * Builds one line per cycle from the diary rows between each cycle's first and last row, leaving
 * out disturbed days and unreadable values, and averages the temperatures that share an x. The x
 * is either the parsed cycle-day text or the calendar days from the cycle's first high day. With
 * the second choice, cycles without a confirmed rise are dropped. overlayDayLabels picks the
 * x-axis label step.
 */
#include "results/CycleOverlay.h"

#include "platform/Conversions.h"
#include "platform/Errors.h"

#include <QMap>

namespace luneta {

namespace {

// A conversion failure becomes nullopt, so one bad row is skipped instead of ending the build.
std::optional<double> temperatureOf(const DiaryEntry& row) {
    try {
        return parseFloat(row.temperature);
    } catch (const ConversionError&) {
        return std::nullopt;
    }
}

std::optional<int> xOf(const DiaryEntry& row, const ShiftCycle& cycle, OverlayAlignment alignment) {
    try {
        if (alignment == OverlayAlignment::CycleDay)
            return parseInt(row.cycleDay);
        // Days before the first high day are negative: a date two days earlier gives −2.
        return static_cast<int>(cycle.firstHighDate.daysTo(parseDate(row.date)));
    } catch (const ConversionError&) {
        return std::nullopt;
    }
}

} // namespace

CycleOverlay overlayCycles(const QList<DiaryEntry>& diary, const QList<ShiftCycle>& cycles,
                           OverlayAlignment alignment) {
    CycleOverlay overlay;
    QMap<int, QList<double>> byX;
    for (const ShiftCycle& cycle : cycles) {
        if (alignment == OverlayAlignment::FirstHigh && cycle.state != ShiftState::Confirmed)
            continue;
        OverlaySeries series;
        series.cycle = cycle.number;
        series.running = !cycle.finished;
        series.label = QStringLiteral("%1 (%2 – %3)")
                           .arg(cycle.number)
                           .arg(dateText(cycle.firstDate), dateText(cycle.lastDate));
        // Also bounded by the diary's size, so stale row numbers cannot index past it.
        for (int row = cycle.firstRow; row <= cycle.lastRow && row < diary.size(); ++row) {
            if (diary[row].disturbed)
                continue;
            const auto t = temperatureOf(diary[row]);
            const auto x = xOf(diary[row], cycle, alignment);
            if (!t || !x)
                continue;
            series.points << QPointF(*x, *t);
            // QMap keeps the keys ascending, so the average comes out in x order.
            byX[*x] << *t;
        }
        overlay.cycles << series;
    }
    for (auto it = byX.cbegin(); it != byX.cend(); ++it) {
        if (it->size() < 2)
            continue;
        double sum = 0;
        for (const double t : *it)
            sum += t;
        overlay.average << QPointF(it.key(), sum / static_cast<double>(it->size()));
    }
    return overlay;
}

QList<int> overlayDayLabels(int first, int last, double dayWidth, double labelWidth, double gap) {
    int step = 1;
    // Steps run 2, 5, 10, 20, 50, 100 and so on, stopping at the first that fits or that spans the
    // range. With dayWidth 10 and labelWidth + gap = 28, step 1 (10) and step 2 (20) are too
    // small, so the step is 5 (50).
    for (int i = 1, scale = 1; step * dayWidth < labelWidth + gap && step < last - first; ++i) {
        if (i % 3 == 0)
            scale *= 10;
        step = scale * (i % 3 == 0 ? 1 : i % 3 == 1 ? 2 : 5);
    }
    QList<int> days;
    for (int d = first; d <= last; ++d)
        if (d % step == 0)
            days << d;
    return days;
}

} // namespace luneta
