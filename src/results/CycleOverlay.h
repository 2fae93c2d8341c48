#pragma once

#include "results/ResultsPreparation.h"
#include "results/ShiftRule.h"

#include <QList>
#include <QPointF>
#include <QString>

// Every cycle of the diary as its own line on one chart, to compare them.
namespace luneta {

enum class OverlayAlignment {
    CycleDay,  // x is the cycle day
    FirstHigh, // x is the calendar day counted from the first high day (0)
};

struct OverlaySeries {
    int cycle = 0;
    QString label; // the cycle's number and dates
    bool running = false;
    QList<QPointF> points; // x ascending; a missing day is a gap between two x values
};

struct CycleOverlay {
    // In cycle order; with the first high day chosen, only the cycles where the rule found one.
    QList<OverlaySeries> cycles;
    // The mean temperature of every x that at least two cycles have.
    QList<QPointF> average;
};

// Marked days ("нарушено") and unreadable values are left out, as the rule leaves them out.
CycleOverlay overlayCycles(const QList<DiaryEntry>& diary, const QList<ShiftCycle>& cycles,
                           OverlayAlignment alignment);

// The days from `first` to `last` that get a label under the chart: the multiples of the
// smallest step of 1, 2, 5, 10, 20, 50... days at which labels `labelWidth` wide, on days
// `dayWidth` apart, keep a gap of `gap` between them. Multiples, so that the first high day (0)
// is always labelled.
QList<int> overlayDayLabels(int first, int last, double dayWidth, double labelWidth, double gap);

} // namespace luneta
