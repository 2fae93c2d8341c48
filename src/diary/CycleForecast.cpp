/*
 * Builds on the cycle-day rule in two ways. cycleDayChanges recounts each diary row's cycle day
 * from its date and reports the rows whose stored text differs. nextPeriod gives today's cycle
 * day, the running cycle's first day and the expected next start from the mean of recent cycle
 * lengths. nextPeriodText turns that result into one line of text.
 */
#include "diary/CycleForecast.h"

#include "diary/CycleDayRule.h"
#include "platform/Conversions.h"
#include "platform/Errors.h"

#include <algorithm>
#include <cmath>

namespace luneta {

QList<CycleDayChange> cycleDayChanges(const QStringList& dates, const QStringList& cycleDays,
                                      int cycleLength, const QList<int>& startDays) {
    QList<CycleDayChange> changes;
    for (qsizetype i = 0; i < dates.size(); ++i) {
        int day = 0;
        try {
            // A row whose date doesn't parse is skipped and keeps its cycle day.
            day = dayNumber(parseDate(dates[i]));
        } catch (const ConversionError&) {
            continue;
        }
        const QString counted = QString::number(cycleDay(day, cycleLength, startDays));
        // Compared as text. A row index past the end of cycleDays gets an empty value, so that row
        // is always reported.
        if (counted != cycleDays.value(i))
            changes << CycleDayChange{static_cast<int>(i) + 1, counted};
    }
    return changes;
}

NextPeriod nextPeriod(QDate today, int cycleLength, const QList<QDate>& startDates) {
    QList<int> starts;
    for (const QDate& d : startDates)
        starts << dayNumber(d);
    NextPeriod next;
    // Counted from day number 0, today's cycle day would be a number with no meaning for her.
    if (std::none_of(startDates.cbegin(), startDates.cend(),
                     [today](const QDate& d) { return d <= today; }))
        return next;
    next.todayCycleDay = cycleDay(dayNumber(today), cycleLength, starts);
    // Cycle day 10 puts the running cycle's day 1 nine days before today.
    next.cycleStart = today.addDays(1 - next.todayCycleDay);

    QList<QDate> past;
    // Only start dates up to today count, each once, sorted.
    for (const QDate& d : startDates)
        if (d <= today && !past.contains(d))
            past << d;
    std::sort(past.begin(), past.end());
    QList<double> lengths;
    // Uses at most the last six gaps, between up to seven past start dates; fewer than two dates
    // give no gap at all.
    for (qsizetype i = std::max<qsizetype>(1, past.size() - 6); i < past.size(); ++i) {
        const qint64 gap = past[i - 1].daysTo(past[i]);
        // A gap near a multiple of the cycle length counts as that many cycles: with length 28, a
        // gap of 56 gives two lengths of 28, while 27 gives one of 27.
        const qint64 cycles =
            std::max<qint64>(1, std::llround(static_cast<double>(gap) / cycleLength));
        for (qint64 c = 0; c < cycles; ++c)
            lengths << static_cast<double>(gap) / static_cast<double>(cycles);
    }
    if (lengths.isEmpty()) {
        next.expected = next.cycleStart.addDays(cycleLength);
        return next;
    }
    double sum = 0;
    for (const double length : lengths)
        sum += length;
    // The mean is rounded half away from zero: lengths 27, 31, 28 and 28 give 28.5, so the
    // expected start is day 1 plus 29.
    next.expected =
        next.cycleStart.addDays(std::llround(sum / static_cast<double>(lengths.size())));
    const auto [shortest, longest] = std::minmax_element(lengths.cbegin(), lengths.cend());
    // A range only when the lengths spread more than two days: for those lengths 31 − 27 = 4, so
    // earliest is day 1 plus 27 and latest day 1 plus 31.
    if (*longest - *shortest > 2) {
        next.earliest = next.cycleStart.addDays(std::llround(*shortest));
        next.latest = next.cycleStart.addDays(std::llround(*longest));
    }
    return next;
}

QString nextPeriodText(const NextPeriod& next) {
    // todayCycleDay stays 0 only when nextPeriod found no start date on or before today.
    if (next.todayCycleDay == 0)
        return QStringLiteral(
            "Добавьте дату начала месячных в настройках, и здесь появится день цикла.");
    QString text = QStringLiteral("Сегодня %1-й день цикла, следующие месячные около %2")
                       .arg(next.todayCycleDay)
                       .arg(dateText(next.expected));
    if (next.earliest.isValid())
        text += QStringLiteral(" (%1 – %2)").arg(dateText(next.earliest), dateText(next.latest));
    return text + QLatin1Char('.');
}

} // namespace luneta
