#pragma once

#include "platform/Conversions.h"
#include "results/ResultsPreparation.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <algorithm>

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

// `word` `n` times, as days of a cycle for WrittenDiary.
inline QString times(const QString& word, int n) {
    return QStringList(std::max(n, 0), word).join(QLatin1Char(' '));
}

// Cycles of one row a calendar day from `next` on. Each word of `days` is a day: a temperature
// ("36,6"), a marked one ("36,6*"), a day without a row ("-") or an untyped temperature ("?").
struct WrittenDiary {
    QList<DiaryEntry> rows;
    QDate next;

    explicit WrittenDiary(QDate start = QDate(2024, 3, 1)) : next(start) {}

    WrittenDiary& cycle(const QString& days) {
        int cycleDay = 1;
        for (const QString& word : days.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            if (word != QStringLiteral("-")) {
                DiaryEntry e{dateText(next), QString::number(cycleDay), word};
                if (word == QStringLiteral("?"))
                    e.temperature = QStringLiteral("  , ");
                if (word.endsWith(QLatin1Char('*'))) {
                    e.temperature.chop(1);
                    e.disturbed = true;
                }
                rows << e;
            }
            next = next.addDays(1);
            ++cycleDay;
        }
        return *this;
    }
    // The same, giving the date of the cycle's day 1.
    QDate begin(const QString& days) {
        const QDate first = next;
        cycle(days);
        return first;
    }
    // A later cycle begins: the ones before it are finished.
    WrittenDiary& finish() { return cycle(QStringLiteral("36,5")); }
};

} // namespace luneta::test
