#pragma once

#include "results/ObservationStrip.h"

#include <QList>
#include <QString>
#include <cstdint>

namespace luneta {

constexpr std::uint32_t kRed = 0xFF0000;
constexpr std::uint32_t kBlue = 0x0000FF;

// A point of a line series; a null point is not drawn and breaks the line there.
struct ChartPoint {
    double x;
    double y;
    QString label;
    std::uint32_t colour; // 0xRRGGBB
    bool null = false;
    bool operator==(const ChartPoint&) const = default;
};

// What the results chart shows: the temperature curve, whose segments take the colour of the
// point they lead to and whose points carry their cycle day as the x label, and the dotted
// vertical marks at ovulation days and at cycle ends. The temperature-shift rule adds its own
// series over them: the dashed coverline of each cycle with a confirmed rise, a vertical line at
// the first high day, and the curve's points of "нарушено" days, to be drawn hollow. Notes are
// numbered marks over the curve's points, the number as the label. Her other observations go in a
// strip under the curve, the fertile phase in a band behind it.
struct ChartData {
    QList<ChartPoint> curve;
    QList<ChartPoint> ovulation;
    QList<ChartPoint> cycleEnds;
    QList<ChartPoint> coverline;
    QList<ChartPoint> firstHigh;
    QList<ChartPoint> hollow;
    QList<ChartPoint> notes;
    ObservationStrip strip;
    bool operator==(const ChartData&) const = default;
};

// The fixed look of the chart.
namespace chart {
inline const QString kTitle = QStringLiteral("График изменения базальной температуры");
inline const QString kTemperatureAxis = QStringLiteral("температура, градусы С");
constexpr double kTemperatureStep = 0.1;
constexpr std::uint32_t kOvulationColour = kRed;
constexpr std::uint32_t kCycleEndColour = kBlue;
constexpr std::uint32_t kCoverlineColour = 0x008000;
constexpr std::uint32_t kFirstHighColour = 0x008000;

// A temperature axis label in the "#,##0.#" style with the decimal comma: 36,6 and 37.
QString temperatureLabel(double value);
} // namespace chart

} // namespace luneta
