#pragma once

#include <QList>
#include <QString>
#include <optional>

namespace luneta {

class CycleTable;

// The three texts of a diary row the results read, and its "нарушено" mark: the temperature-shift
// rule and the analysis's means and checks leave a marked day out.
struct DiaryEntry {
    QString date;
    QString cycleDay;
    QString temperature;
    bool disturbed = false;
};

// Whether a row begins a new cycle after the row above it: only a strict decrease of the cycle
// day does, so an equal day or a gap in the dates stays in the same cycle.
constexpr bool beginsCycle(int previousCycleDay, int cycleDay) {
    return cycleDay < previousCycleDay;
}

// The four statistics of the results window, as shown.
struct Statistics {
    QString firstDate;
    QString lastDate;
    QString days;
    QString fullCycles;
};

// Splits the diary into cycles (a new cycle at each strict decrease of the cycle day) and fills
// the tables and the cycle count. Returns nothing when the diary is too short for the cycle
// length. A marked day keeps its mark in the tables and a change of 0, and the next unmarked day's
// change is counted from the last unmarked day before it; without marks every change is that
// from the row above. Every text is read before the tables change: an unreadable one throws
// ConversionError, and a cycle of more than 100 days or more than 100 cycles throws Refused.
std::optional<Statistics> prepareResults(const QList<DiaryEntry>& diary, int cycleLength,
                                         CycleTable& tables, int& cycleCount);

} // namespace luneta
