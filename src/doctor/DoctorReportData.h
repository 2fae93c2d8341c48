#pragma once

#include "diary/Observations.h"
#include "results/ChartData.h"
#include "results/ResultsPreparation.h"
#include "results/ShiftRule.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

// Everything the report for a doctor shows, as texts and chart data: a summary of the period, a
// table with one row per cycle, one chart per cycle with its notes, and the facts worth a look.
// Only the painting of the pages is left to the widgets side.
namespace luneta {

struct ShiftCycle;

// A period the report can cover: every cycle, or the last few finished ones, with the running one
// only when she asks for it.
struct DoctorPeriod {
    int lastCycles; // 0: every cycle
    QString caption;
    bool withRunning = false;
    bool operator==(const DoctorPeriod&) const = default;
};

// Every cycle, then the last 3, 6 and 12 finished cycles where that leaves a cycle out, and the
// last 3 with the running one where the diary has more.
QList<DoctorPeriod> doctorPeriods(const QList<ShiftCycle>& cycles);

struct DoctorReportInput {
    QString profileName;
    QString displayName; // as the settings name her; the profile's name when blank
    QList<DiaryEntry> diary;
    QStringList notes; // of each diary row
    ObservationsByDate observations;
    int cycleLength = 28;
    QList<QDate> startDates;  // her cycles begin on them
    int lastCycles = 0;       // 0: every cycle; else the last finished ones
    bool withRunning = false; // with the last finished cycles, the running one too
    QDate madeOn;
};

struct DoctorChart {
    QString title;
    ChartData data;
    // "1 — 03.02.2007: насморк", in the order of the numbers over the points.
    QStringList notes;
    // The temperature scale, one for every chart of a report, so that the same rise looks the
    // same in each.
    double low = 0;
    double high = 0;
};

struct DoctorReport {
    QString fileName; // suggested, "<profile> <first date>-<last date>.pdf"
    QString title;
    QStringList summary;
    QStringList tableHeader;
    QList<QStringList> table; // a cell's lines are separated by '\n'
    // The double check of each cycle, in the shift window's columns after the cycle's number;
    // empty when she recorded no other observation in the cycles chosen.
    QString doubleCheckTitle;
    QStringList doubleCheckHeader;
    QList<QStringList> doubleCheckTable;
    // What the columns mean and the four deviation checks with their thresholds.
    QStringList tableNotes;
    QString chartsTitle;
    QString chartLegend;
    // Of the cycles long enough to draw; the table lists them all.
    QList<DoctorChart> charts;
    QString factsTitle;
    QStringList facts;
    QString closing;
    QString footerName; // who the report is about, and when it was made

    // The line at the foot of page `page` of `pages`.
    QString footer(int page, int pages) const;
};

// Her cycles with a measurement in them, as the shift window splits and numbers them: the report
// tabulates and charts measurements. A text the rule cannot read throws ConversionError.
QList<ShiftCycle> doctorCycles(const DoctorReportInput& in);

// The report of the chosen cycles, of doctorCycles(); the phase means and deviation checks are
// those of the results' analysis for each cycle it analyses, and each check that held is named
// among the facts. When she recorded other observations in those cycles, a second table gives the
// double check, the charts their strip, and the facts compare her signs with the temperature.
// Throws Refused for an empty diary, or for the last finished cycles of a diary that has none, and
// ConversionError for a text the results cannot read.
DoctorReport doctorReport(const DoctorReportInput& in);

// A temperature to two decimals with the decimal comma: 36,45; -0,05.
QString hundredthsText(double value);

namespace doctor {
// A cycle of fewer calendar days has a row in the table but no chart: too few points to read.
constexpr int kShortestCharted = 8;
// The common temperature scale covers at least this range, in degrees.
constexpr double kScaleLow = 35.8;
constexpr double kScaleHigh = 37.4;
// A positive ovulation test or a mucus peak further than this many days from the ovulation
// estimate by temperature is worth a word.
constexpr int kSignsApart = 3;
} // namespace doctor

} // namespace luneta
