#pragma once

#include "diary/Observations.h"

#include <QDate>
#include <QList>
#include <QString>

// The strip under a temperature chart: her other observations day by day, in rows of their own,
// and the fertile phase of the double check as a band over the days it covers.
namespace luneta {

struct DiaryEntry;
struct DoubleCheck;

// A day the chart draws: its place on the chart's x axis and its date.
struct ChartDay {
    double x;
    QDate date;
};

// What the strip shows on one day.
struct StripDay {
    // Between the chart's days, a day without a point lies in proportion to its date.
    double x = 0;
    QDate date;
    Bleeding bleeding = Bleeding::NotObserved;
    QString mucus;             // the chart symbol
    QString peak;              // "P" on the mucus peak, "1", "2", "3" on the lower days after it
    bool positiveTest = false; // LH
    bool intimacy = false;
    bool operator==(const StripDay&) const = default;
};

// The fertile phase in chart x, its edges halfway between days.
struct FertileBand {
    double from = 0;
    double to = 0;
    bool operator==(const FertileBand&) const = default;
};

// The strip's rows, top to bottom.
enum class StripRow { Bleeding, Mucus, Peak, OvulationTest, Intimacy };

struct ObservationStrip {
    QList<StripDay> days; // in date order, each with something to show
    QList<FertileBand> bands;
    // The rows with a mark in them; a caller may ask for more, to keep several charts alike.
    QList<StripRow> rows;

    bool isEmpty() const { return days.isEmpty() && bands.isEmpty(); }
    bool operator==(const ObservationStrip&) const = default;
};

// The strip over the chart's `days` (in date order). Only days from the first of them to the
// last show: the rest have no place on the axis. A day of `cycles` (as doubleCheck gives them, in
// order) gets its peak mark, and a cycle whose fertile phase has both its ends known gets a band,
// cut to the days drawn. A bleeding of "нет" and a negative test show nothing.
ObservationStrip observationStrip(const QList<ChartDay>& days, const ObservationsByDate& observed,
                                  const QList<DoubleCheck>& cycles);

// The chart's days when it places the diary rows from `firstRow` to `lastRow` at 1, 2, and so on,
// as the results chart does. A date that cannot be read throws ConversionError.
QList<ChartDay> chartDaysOfRows(const QList<DiaryEntry>& diary, int firstRow, int lastRow);

// The rows' short labels.
QString stripRowLabel(StripRow row);

} // namespace luneta
