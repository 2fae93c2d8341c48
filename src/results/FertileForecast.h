#pragma once

#include "diary/CycleForecast.h"
#include "results/DoubleCheck.h"
#include "results/ShiftRule.h"

#include <QDate>
#include <QList>
#include <QString>

// The fertile days ahead, of the running cycle and of the next: from her own cycles with a
// confirmed rise once there are enough of them, from the calendar estimate of the whole-period
// view until then.
namespace luneta {

namespace forecast {
// Her finished cycles with a confirmed rise needed before they give the days.
constexpr int kOwnCycles = 6;
// Ovulation is taken as the day before the first high day; sperm lives up to kSpermDays before
// it, the egg about kEggDays after it.
constexpr int kSpermDays = 5;
constexpr int kEggDays = 1;
// The calendar estimate: ovulation kSecondPhase days before the end of a cycle of the expected
// length, and the fertile days kCalendarWindow either side of it.
constexpr int kSecondPhase = 14;
constexpr int kCalendarWindow = 7;
} // namespace forecast

enum class FertileMethod {
    None,      // no start date to count from, or a cycle too short for a calendar estimate
    OwnCycles, // her first high days
    Calendar,
};

// Calendar days, both included; invalid dates when there are none.
struct DateSpan {
    QDate first;
    QDate last;
    bool isValid() const { return first.isValid(); }
    bool operator==(const DateSpan&) const = default;
};

struct FertileForecast {
    FertileMethod method = FertileMethod::None;
    int confirmedCycles = 0; // her finished cycles with a confirmed rise
    // In cycle days, from day 1.
    int firstDay = 0;
    int lastDay = 0;
    DateSpan running; // counted from the running cycle's start date
    DateSpan next;    // counted from the expected next period
    // When the next period is a range: the first day counted from its earliest date to the last
    // day counted from its latest; invalid otherwise.
    DateSpan nextRange;
    // The evening the double check closed the running cycle's fertile phase; invalid while it is
    // open. Where it is valid it outweighs `running`.
    QDate closed;
};

// `next` is nextPeriod() for today; `cycles` is findShifts() over the diary and `checks` the
// double check of them. A cycle counts when it is one of hers (ShiftCycle::ownCycle: presumed
// cycles never count), finished, in the diary or by the start dates (it ended before the running
// cycle began), and has a confirmed rise; the running cycle never counts, and its day 1 is the
// start date nextPeriod() counts from. The calendar estimate takes the running cycle's expected
// length for both cycles.
FertileForecast fertileForecast(const NextPeriod& next, const QList<ShiftCycle>& cycles,
                                const QList<DoubleCheck>& checks);

} // namespace luneta
