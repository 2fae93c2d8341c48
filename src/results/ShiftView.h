#pragma once

#include "diary/Observations.h"
#include "results/FertileDays.h"
#include "results/ResultsPreparation.h"
#include "results/ShiftRule.h"

#include <QRect>
#include <QWidget>

class QPlainTextEdit;

namespace luneta {

class StringGrid;

// Where a window of `wanted` size opens beside `anchor`: to its right, else to its left, else at
// the screen's right edge over it; never beyond `available`, and no larger than it.
QRect besideWindow(const QRect& anchor, QSize wanted, const QRect& available);

// The temperature-shift rule beside the calendar estimate and the double check: one row per cycle,
// and the hints with their thresholds. Everything shown is computed by the rule and the double
// check; this window only lays it out.
class ShiftView : public QWidget {
    Q_OBJECT
public:
    explicit ShiftView(QWidget* parent = nullptr);

    void showCycles(const HerCycles& her, const QList<DiaryEntry>& diary,
                    const ObservationsByDate& observations);

    StringGrid* table() const { return m_table; }
    QPlainTextEdit* hints() const { return m_hints; }
    QPlainTextEdit* explanations() const { return m_explanations; }

private:
    // Wide enough for every column, beside the window that opened it.
    void placeBesideParent();

    StringGrid* m_table;
    QPlainTextEdit* m_hints;
    QPlainTextEdit* m_explanations;
};

} // namespace luneta
