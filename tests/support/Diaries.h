#pragma once

#include "platform/Conversions.h"
#include "results/ResultsPreparation.h"

#include <QDate>
#include <QList>

namespace luneta::test {

// A diary of whole cycles, one row a day from `start`: the first phase near 36.5, the fourteen
// days of the second phase near 37.0. The first cycle may begin at a later cycle day.
inline QList<DiaryEntry> diaryOfCycles(const QList<int>& lengths, QDate start = QDate(2007, 1, 1),
                                       int firstCycleDay = 1) {
    QList<DiaryEntry> diary;
    QDate date = start;
    for (qsizetype c = 0; c < lengths.size(); ++c) {
        const int n = lengths[c];
        const int from = c == 0 ? firstCycleDay : 1;
        const int cycleLength = n + from - 1;
        for (int day = from; day <= cycleLength; ++day) {
            const bool second = day > cycleLength - 14;
            const QString t = second ? (day % 2 ? QStringLiteral("37,0") : QStringLiteral("36,9"))
                                     : (day % 2 ? QStringLiteral("36,5") : QStringLiteral("36,4"));
            diary << DiaryEntry{dateText(date), QString::number(day), t};
            date = date.addDays(1);
        }
    }
    return diary;
}

} // namespace luneta::test
