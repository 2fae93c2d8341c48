#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace luneta {

// A diary row as the report shows it.
struct ReportDay {
    QString date, time, cycleDay, temperature, note;
};

// The analysis results a cycle block closes with.
struct ReportResults {
    QString ovulation;
    QString fertile;
    QString deviations; // the verdict; whole-period reports only
};

struct ReportCycle {
    int number;
    QList<ReportDay> days;
    // Only for a cycle the analysis found long enough.
    std::optional<ReportResults> results;
};

struct ReportInput {
    QString period;     // the text of the chosen period
    QString bitmapName; // the chart's file, beside the report
    int cycleLength;
    // One cycle's report closes with the analysis text instead of the cycle-end legend line.
    std::optional<QString> cycleText;
    QList<ReportCycle> cycles;
};

// The colour of a day's row: fertile days red, the others blue, a cycle too short for the
// analysis all black.
QString colourTag(int day, int days, int cycleLength);

// The report's lines, without line ends. Texts from the diary and the analysis are written with
// "&", "<" and ">" escaped, so a note shows as typed and cannot add markup.
QStringList reportLines(const ReportInput& input);

// The lines as the file holds them: Windows-1251, characters outside it (emoji in a note) as
// character references, each line ended by CR LF.
QByteArray reportBytes(const QStringList& lines);

} // namespace luneta
