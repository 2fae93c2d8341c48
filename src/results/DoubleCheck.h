#pragma once

#include "diary/Observations.h"
#include "results/ResultsPreparation.h"
#include "results/ShiftRule.h"

#include <QDate>
#include <QList>
#include <QMap>
#include <QStringList>

// The double check: the cervical mucus read beside the temperature-shift rule, cycle by cycle,
// for the beginning and the end of the fertile phase.
namespace luneta {

enum class MucusPeak {
    NotRecorded, // no observation in the cycle
    BelowWet,    // never «влажно» or better
    Unconfirmed, // the peak so far lacks three lower days
    Confirmed,
};

struct DoubleCheck {
    int number = 0; // the shift rule's cycle number
    bool finished = false;
    bool measured = true; // a temperature the shift rule reads
    // A date's cycle day counts on from the cycle day of the cycle's first diary row.
    QDate firstDate;
    int firstCycleDay = 1;
    // The days its observations are read from; the running cycle's have no last day.
    QDate firstDay;
    QDate lastDay;

    ShiftState temperature = ShiftState::NoShift;
    QDate temperatureConfirmation; // of a confirmed rise

    MucusPeak mucus = MucusPeak::NotRecorded;
    QDate peak;             // P; when unconfirmed, the candidate the search ended on
    QDate peakConfirmation; // P+3: the third observed day of lower quality after P

    // The evening of the later confirmation, once both signs are confirmed; on a tie both
    // closed it.
    QDate fertileEnd;
    bool closedByTemperature = false;
    bool closedByMucus = false;

    int lastInfertileDay = 0; // the start rule's, in cycle days; 0 when no day is infertile
    QDate fertileBegin;       // may lie past the last day of a short cycle

    int cycleDay(QDate date) const { return firstCycleDay + int(firstDate.daysTo(date)); }
    QDate dateOfCycleDay(int day) const { return firstDate.addDays(day - firstCycleDay); }
};

// One result for each of `cycles` (findShifts over `diary`). The start rule reads every earlier
// cycle of hers (ShiftCycle::ownCycle) with a confirmed rise, consecutive or not, and never the
// cycle itself or a later one. A mucus observation belongs to the cycle whose days its date falls
// in, from its day 1 to the day before the next one's, so days she observed without measuring
// count too; the running cycle runs on past its last row. Marked rows are out of the temperature
// only. A cycle day or date of a row the check reads that cannot be read throws ConversionError.
QList<DoubleCheck> doubleCheck(const QList<DiaryEntry>& diary, const QList<ShiftCycle>& cycles,
                               const QMap<QDate, Mucus>& mucus);

// The mucus observations among `days`.
QMap<QDate, Mucus> mucusOf(const ObservationsByDate& days);

// What keeps the fertile phase of a cycle from ending, temperature first; empty once it ends.
QStringList missingSigns(const DoubleCheck& cycle);

} // namespace luneta
