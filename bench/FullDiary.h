#pragma once

#include "platform/Conversions.h"
#include "results/CycleAnalysis.h"
#include "results/CycleTables.h"
#include "results/ResultsPreparation.h"

namespace luneta {

constexpr int kLength = 28;

// A full diary: 366 rows of 28-day cycles, a rise 14 days before each cycle's end; with `marks`,
// every tenth day is marked "нарушено" (the results preparation and analysis ignore it).
inline QList<DiaryEntry> fullDiary(bool marks = false) {
    QList<DiaryEntry> diary;
    const QDate start(2006, 1, 1);
    for (int i = 0; i < 366; ++i) {
        const int day = i % kLength + 1;
        const int tenths = day > kLength - 14 ? 369 + i % 3 : 363 + i % 4;
        diary << DiaryEntry{dateText(start.addDays(i)), QString::number(day),
                            QStringLiteral("%1,%2").arg(tenths / 10).arg(tenths % 10),
                            marks && i % 10 == 9};
    }
    return diary;
}

// The results preparation and the whole-period analysis of a diary.
struct Results {
    CycleTable tables;
    int count = 0;
    ChartData run(const QList<DiaryEntry>& diary) {
        const auto stats = prepareResults(diary, kLength, tables, count);
        const AnalysisInput in{count,
                               kLength,
                               int(diary.size()),
                               stats->firstDate,
                               stats->lastDate,
                               [&diary](int row) { return diary[row - 1].date; }};
        return analysePeriod(tables, in).chart;
    }
};

} // namespace luneta
