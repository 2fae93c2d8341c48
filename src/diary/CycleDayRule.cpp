#include "diary/CycleDayRule.h"

#include "platform/Conversions.h"
#include "platform/Errors.h"

namespace luneta {

int cycleLengthOf(const QString& text) {
    const int length = parseInt(text);
    if (length < 1)
        throw Refused(QStringLiteral("Длительность цикла в настройках программы должна быть не "
                                     "меньше 1 дня. Исправьте её и повторите."));
    return length;
}

int cycleDay(int day, int cycleLength, const QList<int>& startDays) {
    int start = 0;
    bool laterStart = false;
    for (int m : startDays) {
        if (m <= day && m >= start)
            start = m;
        laterStart = laterStart || m > day;
    }
    // She has entered the start that ends this cycle, so it simply ran longer than the setting:
    // rolling forward here would cut it into a cycle that never happened.
    if (start > 0 && laterStart)
        return day - start + 1;
    // Rolling the start forward by whole cycles is a remainder; no loop that a large gap or a
    // long diary could make slow.
    return (day - start) % cycleLength + 1;
}

} // namespace luneta
