#pragma once

#include "diary/Observations.h"
#include "results/DoubleCheck.h"
#include "results/FertileDays.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

// The double check as the shift window and the doctor's report show it, cycle by cycle, and what
// she asks when planning a pregnancy: did the days of intimacy fall in the fertile phase.
namespace luneta {

struct IntimacyDays {
    QList<QDate> all;     // of the cycle's days, as the double check reads them
    QList<QDate> fertile; // among them, those in the fertile phase
};

// The fertile phase runs from its beginning to the evening of its end; while the end is not known,
// up to the cycle's last day, and on for the running cycle.
IntimacyDays intimacyDays(const DoubleCheck& cycle, const ObservationsByDate& days);

// "11.12, 13.12", or "не было" when none fell in the fertile phase; empty for a cycle without a
// mark of intimacy.
QString intimacyText(const IntimacyDays& days);

// Which sign closed the fertile phase: "по температуре", "по слизи", "по температуре и слизи";
// empty while it has not ended.
QString closedByText(const DoubleCheck& cycle);

// The columns the shift window shows after those of the rule, and one row of them per cycle. The
// beginning is that of the cycle's fertile days, as every view gives them.
QStringList doubleCheckHeader();
QStringList doubleCheckRow(const DoubleCheck& cycle, const CycleFertileDays& fertile,
                           const ObservationsByDate& days);

} // namespace luneta
