#pragma once

#include "results/ResultsPreparation.h"
#include "results/ShiftRule.h"

#include <QWidget>

class QPlainTextEdit;

namespace luneta {

class StringGrid;

// The temperature-shift rule beside the calendar estimate: one row per cycle, and the hints
// with their thresholds. Everything shown is computed by the rule; this window only lays it out.
class ShiftView : public QWidget {
    Q_OBJECT
public:
    explicit ShiftView(QWidget* parent = nullptr);

    void showCycles(const QList<ShiftCycle>& cycles, const QList<DiaryEntry>& diary);

    StringGrid* table() const { return m_table; }
    QPlainTextEdit* hints() const { return m_hints; }

private:
    StringGrid* m_table;
    QPlainTextEdit* m_hints;
};

} // namespace luneta
