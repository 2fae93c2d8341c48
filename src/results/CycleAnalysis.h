#pragma once

#include "results/ChartData.h"

#include <QStringList>
#include <functional>

namespace luneta {

class CycleTable;
struct CycleFigures;

// What the analysis says of a period too short to analyse.
inline const QString kTooShortText =
    QStringLiteral("Невозможно. Наблюдаемых дней меньше длительности цикла.");

// The dates of the first and the last day of a prepared cycle.
struct CyclePeriod {
    QString first, last;
};
CyclePeriod cyclePeriod(const CycleTable& tables, int cycle,
                        const std::function<QString(int row)>& dateOfRow);

// What the analysis reads besides the cycle tables.
struct AnalysisInput {
    int cycleCount;
    int cycleLength;
    int dataCount;
    QString firstDate; // the statistics of the last preparation
    QString lastDate;
    // The date text of a diary row; the tables keep row numbers, not dates.
    std::function<QString(int row)> dateOfRow;
};

struct PeriodResult {
    QString ldo1, ldo2;
    // False when the diary is too short: only the two captions change.
    bool analysed = false;
    // Row k - 1 is cycle k's row of the results grid; empty for a cycle not analysed.
    QList<QStringList> rows;
    int problemCount = 0; // of the last analysed cycle
    ChartData chart;
};

struct CycleResult {
    QString ldo1, ldo2;
    // False when the cycle is too short: only the two captions change.
    bool analysed = false;
    QString ovulation, fertile, length, info;
    int problemCount = 0;
    ChartData chart;
};

// Ovulation 14 days before each cycle's last day, fertile days 7 around it, the phase means
// (written into the tables as texts) and the deviation checks, over every cycle long enough. The
// means and checks leave out the days marked "нарушено".
PeriodResult analysePeriod(CycleTable& tables, const AnalysisInput& in);
// The same for cycle `cycle` alone, with the explanation of the deviations.
CycleResult analyseCycle(CycleTable& tables, const AnalysisInput& in, int cycle);
// The day of a cycle of `days` prepared days on which the whole-period view places ovulation, 14
// days before the last; 0 for a cycle that view does not analyse.
int periodOvulationDay(int days, int cycleLength);
// The statistics the deviation checks read for cycle `cycle` of at least 15 days, its phase means
// written into the tables as the analysis writes them.
CycleFigures cycleFigures(CycleTable& tables, int cycle);
// The days of cycle `cycle` alone, all blue: the picture of a cycle too short to analyse.
ChartData cycleCurve(const CycleTable& tables, int cycle);

} // namespace luneta
