#pragma once

#include <QDate>
#include <QList>
#include <QString>

// What the start dates say beyond the cycle day of one measurement: which diary rows the rule
// would now count differently, and when the next period is to be expected.
namespace luneta {

// A diary row whose cycle day differs from what the rule gives with today's settings.
struct CycleDayChange {
    int row; // 1-based, as the diary counts
    QString cycleDay;
    bool operator==(const CycleDayChange&) const = default;
};

// The rows (dates and cycle days in diary order) that the cycle-day rule would count
// differently. Rows whose date cannot be read are left as they are.
QList<CycleDayChange> cycleDayChanges(const QStringList& dates, const QStringList& cycleDays,
                                      int cycleLength, const QList<int>& startDays);

struct NextPeriod {
    int todayCycleDay = 0; // 0 when no start date lies on or before today: nothing to count from
    QDate expected;
    // The range when her cycles vary by more than two days; invalid dates otherwise.
    QDate earliest;
    QDate latest;
    QDate cycleStart; // the running cycle's day 1
};

// Today's cycle day by the rule, and the next start: the start of the running cycle plus the
// mean length of her last finished cycles (up to six, between consecutive start dates; a gap the
// program counted forward by itself, several cycles long, counts as that many cycles), or plus
// the cycle length setting when there are none.
NextPeriod nextPeriod(QDate today, int cycleLength, const QList<QDate>& startDates);
// One quiet line for the entry panel; without a start date to count from, how to get one.
QString nextPeriodText(const NextPeriod& next);

} // namespace luneta
