#pragma once

#include <QList>
#include <QString>

namespace luneta {

// The cycle length as the settings hold it. A text that is not a whole number throws
// ConversionError; a length below 1 throws Refused, since no cycle day can be counted with it.
int cycleLengthOf(const QString& text);

// The cycle day of the day number `day`, counted from the latest start date on or before it.
// Where a later start date closes that cycle, the count runs on to it however long the cycle
// was; after the last start date it is rolled forward by whole cycle lengths (1 to the cycle
// length), and from day number 0 when no start date lies on or before it. The start dates may
// come in any order.
int cycleDay(int day, int cycleLength, const QList<int>& startDays);

} // namespace luneta
