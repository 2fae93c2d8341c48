/*
 * Builds the strip of non-temperature observations shown under a temperature chart. Axis turns
 * dates into x positions from the drawn days. peakMarks labels each cycle's peak and the days
 * after it. observationStrip then walks the observations that fall inside the axis range and keeps
 * only days that have some mark. It records which rows received any mark, and turns each cycle's
 * fertile phase into a band cut to the axis. chartDaysOfRows supplies the drawn days for diary
 * rows placed at 1, 2 and so on, and stripRowLabel names the rows.
 */
#include "results/ObservationStrip.h"

#include "platform/Conversions.h"
#include "results/DoubleCheck.h"
#include "results/ResultsPreparation.h"

#include <algorithm>

namespace luneta {

namespace {

// How many observed days after a peak get a number: "1" to "3" at most.
constexpr int kLowerDays = 3;

// Places any date on the chart's axis: between two drawn days in proportion to the date, before
// the first and after the last a step a day.
class Axis {
public:
    // Keeps only valid dates that are strictly later than the last kept one, so a repeated or
    // out-of-order day is dropped. This keeps m_days sorted, which the upper_bound in x needs.
    explicit Axis(const QList<ChartDay>& days) {
        for (const ChartDay& d : days)
            if (d.date.isValid() && (m_days.isEmpty() || d.date > m_days.back().date))
                m_days << d;
    }

    bool isEmpty() const { return m_days.isEmpty(); }
    // first, last, left and right read the front or back element, so callers check isEmpty before
    // any of them.
    QDate first() const { return m_days.front().date; }
    QDate last() const { return m_days.back().date; }
    // Half a step beyond each outer drawn day, so a band can cover the whole of the first or last
    // day.
    double left() const { return m_days.front().x - 0.5; }
    double right() const { return m_days.back().x + 0.5; }

    // Example: drawn days at x=1 on date D and x=2 on D+3; D+1 maps to 1 + 1*1/3 ≈ 1.33, D-2 maps
    // to -1, and D+5 maps to 4.
    double x(QDate date) const {
        if (date <= first())
            return m_days.front().x - double(date.daysTo(first()));
        if (date >= last())
            return m_days.back().x + double(last().daysTo(date));
        // Here the date is strictly between first and last, so the first drawn day later than it
        // is neither the first nor the end. A date equal to an inner drawn day lands on a, with 0
        // days from a, and gets exactly a.x.
        const auto after =
            std::upper_bound(m_days.cbegin(), m_days.cend(), date,
                             [](QDate d, const ChartDay& day) { return d < day.date; });
        const ChartDay& b = *after;
        const ChartDay& a = *(after - 1);
        return a.x + (b.x - a.x) * double(a.date.daysTo(date)) / double(a.date.daysTo(b.date));
    }

    // The edge between a date and the day before it.
    double edgeBefore(QDate date) const { return (x(date.addDays(-1)) + x(date)) / 2; }

private:
    QList<ChartDay> m_days;
};

// "P" on each cycle's peak, and the observed days after it numbered up to its confirmation; an
// unconfirmed peak's days stop where the next cycle's begin.
QMap<QDate, QString> peakMarks(const ObservationsByDate& observed,
                               const QList<DoubleCheck>& cycles) {
    // Cycles are walked in order, and insert replaces an existing key, so a later cycle's mark on
    // a shared date wins.
    QMap<QDate, QString> marks;
    for (qsizetype i = 0; i < cycles.size(); ++i) {
        const DoubleCheck& c = cycles[i];
        if (!c.peak.isValid())
            continue;
        marks.insert(c.peak, QStringLiteral("P"));
        // Numbering runs up to and including the confirmation date. Without one, the next cycle's
        // start limits it. Without either, only the count of kLowerDays does.
        QDate until = c.peakConfirmation;
        if (!until.isValid() && i + 1 < cycles.size()) {
            const DoubleCheck& next = cycles[i + 1];
            // The day before the earlier of the next cycle's first date and its day-1 date.
            until = std::min(next.firstDate, next.dateOfCycleDay(1)).addDays(-1);
        }
        int lower = 0;
        for (auto it = observed.upperBound(c.peak); it != observed.cend() && lower < kLowerDays;
             ++it) {
            if (until.isValid() && it.key() > until)
                break;
            // Days with no mucus observation are skipped without a number but do not end the
            // count.
            if (it->mucus != Mucus::NotObserved)
                marks.insert(it.key(), QString::number(++lower));
        }
    }
    return marks;
}

} // namespace

ObservationStrip observationStrip(const QList<ChartDay>& days, const ObservationsByDate& observed,
                                  const QList<DoubleCheck>& cycles) {
    ObservationStrip strip;
    const Axis axis(days);
    if (axis.isEmpty())
        return strip;

    const QMap<QDate, QString> peaks = peakMarks(observed, cycles);
    // Indexed in StripRow order; the marks array below must list its flags in that same order.
    bool shown[5] = {};
    for (auto it = observed.lowerBound(axis.first());
         it != observed.cend() && it.key() <= axis.last(); ++it) {
        StripDay day;
        day.x = axis.x(it.key());
        day.date = it.key();
        // Only values ordered after Bleeding::None show. None itself is turned into NotObserved,
        // so it counts as no mark.
        day.bleeding = it->bleeding > Bleeding::None ? it->bleeding : Bleeding::NotObserved;
        day.mucus = mucusSymbol(it->mucus);
        day.peak = peaks.value(it.key());
        day.positiveTest = it->ovulationTest == OvulationTest::Positive;
        day.intimacy = it->intimacy;
        const bool marks[] = {day.bleeding != Bleeding::NotObserved, !day.mucus.isEmpty(),
                              !day.peak.isEmpty(), day.positiveTest, day.intimacy};
        // A day with nothing to show is left out of days and does not enable any row.
        if (std::none_of(std::begin(marks), std::end(marks), [](bool m) { return m; }))
            continue;
        for (int r = 0; r < 5; ++r)
            shown[r] = shown[r] || marks[r];
        strip.days << day;
    }
    for (int r = 0; r < 5; ++r)
        if (shown[r])
            strip.rows << StripRow(r);

    for (const DoubleCheck& c : cycles) {
        if (!c.fertileBegin.isValid() || !c.fertileEnd.isValid() || c.fertileBegin > c.fertileEnd)
            continue;
        // Edges sit halfway between days. Example: fertileBegin drawn at x=5 after a day at x=4
        // gives 4.5, and a fertileEnd at x=9 gives 9.5. A phase wholly outside the drawn range
        // ends with from >= to and adds no band.
        const double from = std::max(axis.left(), axis.edgeBefore(c.fertileBegin));
        const double to = std::min(axis.right(), axis.edgeBefore(c.fertileEnd.addDays(1)));
        if (from < to)
            strip.bands << FertileBand{from, to};
    }
    return strip;
}

// firstRow and lastRow are both included, and firstRow sits at x=1. Every date is parsed, so one
// unreadable date throws.
QList<ChartDay> chartDaysOfRows(const QList<DiaryEntry>& diary, int firstRow, int lastRow) {
    QList<ChartDay> days;
    for (int row = firstRow; row <= lastRow; ++row)
        days << ChartDay{double(row - firstRow + 1), parseDate(diary[row].date)};
    return days;
}

QString stripRowLabel(StripRow row) {
    switch (row) {
    case StripRow::Bleeding:
        return QStringLiteral("Кровь");
    case StripRow::Mucus:
        return QStringLiteral("Слизь");
    case StripRow::Peak:
        return QStringLiteral("Пик");
    case StripRow::OvulationTest:
        return QStringLiteral("ЛГ-тест");
    case StripRow::Intimacy:
        return QStringLiteral("Близость");
    }
    // Reached only for a value outside the five enumerators.
    return QString();
}

} // namespace luneta
