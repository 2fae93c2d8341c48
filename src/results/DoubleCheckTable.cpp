/*
 * Turns one cycle's double-check result into the cells of a table row: the fertile beginning, the
 * mucus peak and P+3, the end with the sign that closed it or the signs still missing, and whether
 * intimacy fell in the fertile phase. intimacyDays walks the day observations within the cycle's
 * dates and splits the marked days into all and fertile ones, and intimacyText renders that split.
 */
#include "results/DoubleCheckTable.h"

#include "platform/Conversions.h"

namespace luneta {

IntimacyDays intimacyDays(const DoubleCheck& c, const ObservationsByDate& days) {
    IntimacyDays out;
    // Without an end, the cycle's last day bounds the phase; the running cycle has neither, so the
    // phase has no upper bound.
    const QDate fertileUntil = c.fertileEnd.isValid() ? c.fertileEnd : c.lastDay;
    for (auto it = days.lowerBound(c.firstDay); it != days.cend(); ++it) {
        // The running cycle's last day is invalid, so its reading goes on to the end of the map.
        if (c.lastDay.isValid() && it.key() > c.lastDay)
            break;
        if (!it->intimacy)
            continue;
        out.all << it.key();
        if (it.key() >= c.fertileBegin && (!fertileUntil.isValid() || it.key() <= fertileUntil))
            out.fertile << it.key();
    }
    return out;
}

QString intimacyText(const IntimacyDays& days) {
    if (days.all.isEmpty())
        return QString();
    // Separates a cycle with intimacy marked but none fertile from one with no mark at all, which
    // gave the empty text.
    if (days.fertile.isEmpty())
        return QStringLiteral("не было");
    QStringList dates;
    for (const QDate date : days.fertile)
        dates << date.toString(QStringLiteral("dd.MM"));
    return dates.join(QStringLiteral(", "));
}

QString closedByText(const DoubleCheck& c) {
    if (c.closedByTemperature && c.closedByMucus)
        return QStringLiteral("по температуре и слизи");
    if (c.closedByTemperature)
        return QStringLiteral("по температуре");
    if (c.closedByMucus)
        return QStringLiteral("по слизи");
    return QString();
}

QStringList doubleCheckHeader() {
    return {QStringLiteral("начало фертильной фазы"), QStringLiteral("пик слизи (P)"),
            QStringLiteral("P+3"), QStringLiteral("конец фертильной фазы"),
            QStringLiteral("близость в фертильные дни")};
}

QStringList doubleCheckRow(const DoubleCheck& c, const CycleFertileDays& fertile,
                           const ObservationsByDate& days) {
    const bool peak = c.mucus == MucusPeak::Confirmed;
    // The beginning takes the shared fertile span when it has one so the row matches other views;
    // the peak cells stay empty unless the peak is confirmed.
    return {dateText(fertile.days.isValid() ? fertile.days.first : c.fertileBegin),
            peak ? dateText(c.peak) : QString(), peak ? dateText(c.peakConfirmation) : QString(),
            c.fertileEnd.isValid()
                ? dateText(c.fertileEnd) + QStringLiteral(" вечером, ") + closedByText(c)
                : QStringLiteral("не определён: ") + missingSigns(c).join(QStringLiteral("; ")),
            intimacyText(intimacyDays(c, days))};
}

} // namespace luneta
