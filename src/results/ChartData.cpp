/*
 * Rounds to tenths before splitting: 36.64 gives 366 tenths, so "36,6"; 37.0 gives 370, so "37"
 * without a comma.
 */
#include "results/ChartData.h"

#include <cmath>
#include <cstdlib>

namespace luneta {

QString chart::temperatureLabel(double value) {
    const long tenths = std::lround(value * 10);
    QString text =
        (tenths < 0 ? QStringLiteral("-") : QString()) + QString::number(std::labs(tenths) / 10);
    if (tenths % 10 != 0)
        text += QLatin1Char(',') + QString::number(std::labs(tenths % 10));
    return text;
}

} // namespace luneta
