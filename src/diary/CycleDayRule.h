#pragma once

#include <QList>
#include <QString>

namespace luneta {

// The cycle length as the settings hold it. A text that is not a whole number throws
// ConversionError; a length below 1 throws Refused, since no cycle day can be counted with it.
int cycleLengthOf(const QString& text);

// The cycle day (1 to the cycle length) of the day number `day`: counted from the latest start
// date on or before it, rolled forward by whole cycles; from day number 0 when no start date
// lies on or before it. The start dates may come in any order.
int cycleDay(int day, int cycleLength, const QList<int>& startDays);

} // namespace luneta
