/*
 * Turns the prepared cycle tables into the results captions, grid rows and chart series, placing
 * ovulation 14 days before each cycle's last day and the fertile window 7 days either side of it.
 * A Cycle reads one cycle's block: row 0 holds the day count, extremes and phase sums, and day row
 * j holds the diary row number, cycle-day text, temperature and mark in cells 1, 2, 3 and 5.
 * analysePeriod lays every cycle end to end on one x axis, while analyseCycle draws one cycle from
 * x = 1. Both call figures() after the curve is built, and figures() overwrites row 0 cells 3 and
 * 4 with the phase means before the deviation checks read them.
 */
#include "results/CycleAnalysis.h"

#include "platform/Conversions.h"
#include "results/CycleTables.h"
#include "results/DeviationChecks.h"

#include <algorithm>

namespace luneta {

namespace {

// The ovulation day lies 14 days before the last day; a cycle of 14 days or less has none, and
// with it no first phase to average.
constexpr int kSecondPhase = 14;
// 15 is the smallest day count that leaves the ovulation day n − 14 at day 1 or later.
constexpr int kShortestAnalysable = kSecondPhase + 1;

// One cycle's days as the analysis walks them.
class Cycle {
public:
    // n comes from row 0 cell 0, and h = n − 14 is the ovulation day, so a 28-day cycle has h =
    // 14. The table and the input are held by reference and must outlive the Cycle.
    Cycle(CycleTable& t, const AnalysisInput& in, int k)
        : m_t(t), m_in(in), k(k), n(parseInt(t(k, 0, 0))), h(n - kSecondPhase) {}

    // Cell 1 keeps the diary row number, not a date, so every date goes through in.dateOfRow.
    QString date(int day) const { return m_in.dateOfRow(parseInt(m_t(k, day, 1))); }
    double temperature(int day) const { return parseFloat(m_t(k, day, 3)); }
    QString cycleDay(int day) const { return m_t(k, day, 2); }
    // Any non-empty text in the mark cell counts as marked.
    bool marked(int day) const { return !m_t(k, day, kMarkCell).isEmpty(); }

    // The window is clipped to the cycle: no day before day 1 is ever named.
    int windowStart() const { return std::max(1, h - 7); }
    // h + 7 equals n − 7, so the end never passes the last day: n = 28 gives days 7 to 21, and n =
    // 15 gives days 1 to 8.
    int windowEnd() const { return h + 7; }
    bool inWindow(int day) const { return day >= windowStart() && day <= windowEnd(); }

    QString period() const { return date(1) + QStringLiteral(" - ") + date(n); }
    // Three dates, h − 1 to h + 1, or only two when h = 1.
    QString ovulationDates() const {
        QStringList dates;
        for (int day = std::max(1, h - 1); day <= h + 1; ++day)
            dates << date(day);
        return dates.join(QStringLiteral(", "));
    }
    QString fertileDays() const {
        return date(windowStart()) + QStringLiteral(" - ") + date(windowEnd());
    }

    // Sums the phases through the tables' cells, as texts, then replaces them by the means. A
    // day she marked "нарушено" is left out of the means and the extremes, unless every day of
    // its phase is marked: then the phase has nothing else to go by.
    CycleFigures figures() {
        // Phase 0 covers days 1..h and phase 1 covers days h+1..n; for n = 28 each has 14 days.
        int unmarked[2] = {0, 0};
        for (int day = 1; day <= n; ++day)
            unmarked[day > h ? 1 : 0] += marked(day) ? 0 : 1;
        // These are references into row 0, so the running sums, and later the means, are stored in
        // the table itself. Each addition passes back through text via floatText.
        QString& first = m_t(k, 0, 3);
        QString& second = m_t(k, 0, 4);
        // Cells keep their texts between preparations, so the sums must restart from "0".
        first = second = QStringLiteral("0");
        int counted[2] = {0, 0};
        double a = 0;
        double b = 0;
        double low = 0;
        double high = 0;
        for (int day = 1; day <= n; ++day) {
            // Cell 4 of days 1 to 4 is summed before the mark check, so marked days count here.
            if (day < 5)
                a += parseFloat(m_t(k, day, 4));
            const int phase = day > h ? 1 : 0;
            // A marked day is skipped only while its phase still has unmarked days to use.
            if (marked(day) && unmarked[phase] > 0)
                continue;
            const double t = temperature(day);
            QString& sum = phase == 1 ? second : first;
            sum = floatText(parseFloat(sum) + t);
            // low and high start from the first counted day rather than from 0.
            const bool any = counted[0] + counted[1] > 0;
            low = any ? std::min(low, t) : t;
            high = any ? std::max(high, t) : t;
            ++counted[phase];
            b += t;
        }
        // Neither count is zero when n ≥ 15: each phase has at least one day, and a phase whose
        // days are all marked counts every one of them.
        second = floatText(parseFloat(second) / counted[1]);
        first = floatText(parseFloat(first) / counted[0]);
        // The means are parsed back from their texts, so they carry the rounding floatText
        // applied. The overall mean divides b by every counted day of both phases.
        return {parseFloat(first),
                parseFloat(second),
                b / (counted[0] + counted[1]),
                low,
                high,
                a,
                first,
                second};
    }

private:
    CycleTable& m_t;
    const AnalysisInput& m_in;

public:
    const int k;
    const int n;
    const int h;
};

// Each mark is a low point, a high point and a null point. The null point breaks the line, so
// successive marks in one series are never joined.
void addMark(QList<ChartPoint>& series, double x, double low, double high, std::uint32_t colour) {
    series << ChartPoint{x, low, QString(), colour} << ChartPoint{x, high, QString(), colour}
           << ChartPoint{x, high, QString(), colour, true};
}

} // namespace

int periodOvulationDay(int days, int cycleLength) {
    // For a cycle length of 28, days must exceed 23 and be at least 15: 24 days give day 10, and
    // 20 days give 0.
    return days > cycleLength - 5 && days >= kShortestAnalysable ? days - kSecondPhase : 0;
}

PeriodResult analysePeriod(CycleTable& tables, const AnalysisInput& in) {
    PeriodResult result;
    // The diary must have at least cycleLength − 5 days; otherwise only the two captions are set
    // and analysed stays false.
    if (in.cycleLength - 5 > in.dataCount) {
        result.ldo1 = QStringLiteral("Просмотр результатов за весь период измерений.");
        result.ldo2 = kTooShortText;
        return result;
    }
    result.analysed = true;
    result.ldo1 = QStringLiteral("Просмотр результатов за весь период измерений. ");
    result.ldo2 = in.firstDate + QStringLiteral(" - ") + in.lastDate;
    // Cycle 0 row 0 holds the whole diary's extremes, so every mark spans the same height.
    const double low = parseFloat(tables(0, 0, 1));
    const double high = parseFloat(tables(0, 0, 2));
    // x numbers days continuously across cycles, and end is cycle k's last x. With cycles of 28
    // and 30 days, the ends fall at 28 and 58 and the ovulation marks at 14 and 44.
    int x = 0;
    int end = 0;
    for (int k = 1; k <= in.cycleCount; ++k) {
        Cycle cycle(tables, in, k);
        end += cycle.n;
        const bool analysed = periodOvulationDay(cycle.n, in.cycleLength) > 0;
        // A row is appended for every cycle so that row k − 1 stays cycle k; it stays empty when
        // the cycle is not analysed.
        result.rows << QStringList();
        if (analysed) {
            // The fifth column is filled in once figures() has run.
            result.rows.back() = {QString::number(k) + QStringLiteral(" (") + cycle.period() +
                                      QStringLiteral(")"),
                                  cycle.ovulationDates(), cycle.fertileDays(),
                                  QString::number(cycle.n) + QStringLiteral(" дней"), QString()};
            addMark(result.chart.ovulation, end - kSecondPhase, low, high, chart::kOvulationColour);
            addMark(result.chart.cycleEnds, end, low, high, chart::kCycleEndColour);
        }
        // Only days inside the fertile window of an analysed cycle are red.
        for (int day = 1; day <= cycle.n; ++day)
            result.chart.curve << ChartPoint{double(++x), cycle.temperature(day),
                                             cycle.cycleDay(day),
                                             analysed && cycle.inWindow(day) ? kRed : kBlue};
        if (analysed) {
            // Each analysed cycle overwrites the count, so it ends as the last analysed cycle's
            // count.
            result.problemCount = countDeviations(cycle.figures());
            result.rows.back()[4] = result.problemCount > 0 ? QStringLiteral("обнаружены")
                                                            : QStringLiteral("не найденно");
        }
    }
    // Only trailing empty rows are dropped; gaps between analysed cycles stay so that indices
    // still match.
    while (!result.rows.isEmpty() && result.rows.back().isEmpty())
        result.rows.removeLast();
    return result;
}

CycleResult analyseCycle(CycleTable& tables, const AnalysisInput& in, int c) {
    CycleResult result;
    Cycle cycle(tables, in, c);
    // This check accepts n = cycleLength − 5 itself (23 for 28), while the whole-period view needs
    // more than that.
    if (cycle.n < in.cycleLength - 5 || cycle.n < kShortestAnalysable) {
        result.ldo1 = QStringLiteral("Просмотр результатов за период %1-го цикла.").arg(c);
        result.ldo2 = kTooShortText;
        return result;
    }
    result.analysed = true;
    result.ldo1 = QStringLiteral("Просмотр результатов за период %1-го цикла. ").arg(c);
    result.ldo2 = cycle.period();
    result.ovulation = cycle.ovulationDates();
    result.fertile = cycle.fertileDays();
    result.length = QString::number(cycle.n) + QStringLiteral(" суток");
    // One mark at x = h from the cycle's own extremes in row 0 cells 1 and 2. There is no null
    // point, since it is the series' only mark.
    result.chart.ovulation << ChartPoint{double(cycle.h), parseFloat(tables(c, 0, 1)), QString(),
                                         chart::kOvulationColour}
                           << ChartPoint{double(cycle.h), parseFloat(tables(c, 0, 2)), QString(),
                                         chart::kOvulationColour};
    for (int day = 1; day <= cycle.n; ++day)
        result.chart.curve << ChartPoint{double(day), cycle.temperature(day), cycle.cycleDay(day),
                                         cycle.inWindow(day) ? kRed : kBlue};
    // Runs after the curve is built, and rewrites row 0 cells 3 and 4 as means.
    const CycleFigures figures = cycle.figures();
    result.problemCount = countDeviations(figures);
    result.info = deviationText(figures);
    return result;
}

CycleFigures cycleFigures(CycleTable& tables, int cycle) {
    // The figures read no dates.
    const AnalysisInput none{};
    return Cycle(tables, none, cycle).figures();
}

// Reads only, with no window colouring, so the table is left unchanged.
ChartData cycleCurve(const CycleTable& tables, int cycle) {
    ChartData data;
    const int n = parseInt(tables(cycle, 0, 0));
    for (int day = 1; day <= n; ++day)
        data.curve << ChartPoint{double(day), parseFloat(tables(cycle, day, 3)),
                                 tables(cycle, day, 2), kBlue};
    return data;
}

CyclePeriod cyclePeriod(const CycleTable& tables, int cycle,
                        const std::function<QString(int row)>& dateOfRow) {
    const int n = parseInt(tables(cycle, 0, 0));
    // The first date comes from day 1's row and the last from day n's row.
    return {dateOfRow(parseInt(tables(cycle, 1, 1))), dateOfRow(parseInt(tables(cycle, n, 1)))};
}

} // namespace luneta
