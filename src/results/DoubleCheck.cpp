#include "results/DoubleCheck.h"

#include "platform/Conversions.h"

#include <algorithm>
#include <climits>

namespace luneta {

namespace {

constexpr int kLowerDays = 3;
// The start rule: cycle day 5, or the earliest first high day minus 8 when smaller; from this
// many earlier confirmed cycles on, the earliest first high day minus 8 alone.
constexpr int kInfertileDays = 5;
constexpr int kBeforeFirstHigh = 8;
constexpr int kCyclesToTrust = 12;

int lastInfertileDay(int confirmedCycles, int earliestFirstHighDay) {
    if (confirmedCycles == 0)
        return 0;
    const int byFirstHigh = earliestFirstHighDay - kBeforeFirstHigh;
    const int day =
        confirmedCycles >= kCyclesToTrust ? byFirstHigh : std::min(kInfertileDays, byFirstHigh);
    return std::max(day, 0);
}

// The peak search over the observations of one cycle from `from` to `until` (null: no end), in
// date order. Returns the first day of «влажно» or better; null when there is none.
QDate findPeak(DoubleCheck& c, const QMap<QDate, Mucus>& mucus, QDate from, QDate until) {
    bool observed = false;
    QDate firstWet;
    Mucus best = Mucus::NotObserved;
    int lower = 0;
    for (auto it = mucus.lowerBound(from); it != mucus.cend(); ++it) {
        const QDate date = it.key();
        const Mucus m = it.value();
        if (until.isValid() && date > until)
            break;
        if (m == Mucus::NotObserved)
            continue;
        observed = true;
        if (m < Mucus::Wet && best < Mucus::Wet)
            continue;
        if (m < best) {
            if (++lower == kLowerDays)
                c.peakConfirmation = date;
            continue;
        }
        // The best quality so far returns, or a better one comes: the peak moves here. A
        // confirmed peak stands against a return only once the temperature has confirmed.
        if (c.peakConfirmation.isValid()) {
            if (c.temperatureConfirmation.isValid() && date >= c.temperatureConfirmation)
                break;
            c.peakConfirmation = QDate();
        }
        if (!firstWet.isValid())
            firstWet = date;
        best = m;
        c.peak = date;
        lower = 0;
    }
    c.mucus = !observed                      ? MucusPeak::NotRecorded
              : best < Mucus::Wet            ? MucusPeak::BelowWet
              : c.peakConfirmation.isValid() ? MucusPeak::Confirmed
                                             : MucusPeak::Unconfirmed;
    return firstWet;
}

} // namespace

QList<DoubleCheck> doubleCheck(const QList<DiaryEntry>& diary, const QList<ShiftCycle>& cycles,
                               const QMap<QDate, Mucus>& mucus) {
    QList<DoubleCheck> checks;
    for (const ShiftCycle& s : cycles) {
        DoubleCheck c;
        c.number = s.number;
        c.finished = s.finished;
        c.measured = s.measurements > 0;
        // A cycle split by the cycle-day column counts on from its first row's cycle day, as the
        // diary does; one begun on a start date, or presumed, from its day 1.
        c.firstDate = s.byColumn ? s.firstDate : s.dayOne;
        c.firstCycleDay = s.byColumn ? parseInt(diary[s.firstRow].cycleDay) : 1;
        c.temperature = s.state;
        if (s.state == ShiftState::Confirmed)
            c.temperatureConfirmation = parseDate(diary[s.confirmationRow].date);
        // Her observations belong to the cycle of their date; the running cycle runs on.
        c.firstDay = s.dayOne;
        c.lastDay = s.finished ? s.lastDate : QDate();
        checks << c;
    }

    int confirmedBefore = 0;
    int earliestFirstHigh = INT_MAX;
    for (qsizetype i = 0; i < checks.size(); ++i) {
        DoubleCheck& c = checks[i];
        const QDate firstWet = findPeak(c, mucus, c.firstDay, c.lastDay);

        if (c.temperatureConfirmation.isValid() && c.mucus == MucusPeak::Confirmed) {
            c.fertileEnd = std::max(c.temperatureConfirmation, c.peakConfirmation);
            c.closedByTemperature = c.fertileEnd == c.temperatureConfirmation;
            c.closedByMucus = c.fertileEnd == c.peakConfirmation;
        }

        c.lastInfertileDay = lastInfertileDay(confirmedBefore, earliestFirstHigh);
        int begin = c.lastInfertileDay + 1;
        if (firstWet.isValid())
            begin = std::min(begin, c.cycleDay(firstWet));
        c.fertileBegin = c.dateOfCycleDay(begin);

        const ShiftCycle& s = cycles[i];
        if (s.ownCycle && s.state == ShiftState::Confirmed) {
            ++confirmedBefore;
            earliestFirstHigh = std::min(earliestFirstHigh, s.firstHighCycleDay);
        }
    }
    return checks;
}

QMap<QDate, Mucus> mucusOf(const ObservationsByDate& days) {
    QMap<QDate, Mucus> mucus;
    for (auto it = days.cbegin(); it != days.cend(); ++it)
        if (it->mucus != Mucus::NotObserved)
            mucus.insert(it.key(), it->mucus);
    return mucus;
}

QStringList missingSigns(const DoubleCheck& c) {
    QStringList missing;
    switch (c.temperature) {
    case ShiftState::Confirmed:
        break;
    case ShiftState::Pending:
        missing << QStringLiteral("подъём температуры ещё ждёт подтверждения");
        break;
    case ShiftState::NoShift:
        missing << (c.finished ? QStringLiteral("подъём температуры не найден")
                               : QStringLiteral("подъёма температуры пока нет")) +
                       (c.measured ? QString() : QStringLiteral(": температура не измерялась"));
        break;
    }
    switch (c.mucus) {
    case MucusPeak::NotRecorded:
        missing << QStringLiteral("слизь не отмечена");
        break;
    case MucusPeak::BelowWet:
        missing << QStringLiteral("слизь не достигала «%1»").arg(mucusName(Mucus::Wet));
        break;
    case MucusPeak::Unconfirmed:
        missing << QStringLiteral("пик слизи не подтверждён");
        break;
    case MucusPeak::Confirmed:
        break;
    }
    return missing;
}

} // namespace luneta
