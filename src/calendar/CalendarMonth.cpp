/*
 * Turns the working diary into the data of a month view. herCycles feeds the diary's rows and the
 * observations of other days into the cycle analysis. calendarMonth lays out whole Monday-first
 * weeks and fills each day from the diary, the cycle bands and the next-period forecast.
 * calendarLegend then lists the legend lines for the marks that month actually uses, plus two
 * lines it always adds. calendarMonth calls herCycles itself, so a caller only supplies a
 * CalendarInput.
 */
#include "calendar/CalendarMonth.h"

#include "diary/CycleForecast.h"
#include "platform/Conversions.h"
#include "platform/Errors.h"
#include "results/DoubleCheck.h"
#include "results/ShiftRule.h"

#include <QMap>
#include <QStringList>
#include <algorithm>

namespace luneta {

QString monthName(int month) {
    static const char* const names[] = {"Январь",   "Февраль", "Март",   "Апрель",
                                        "Май",      "Июнь",    "Июль",   "Август",
                                        "Сентябрь", "Октябрь", "Ноябрь", "Декабрь"};
    // Numbers outside 1 to 12, including 0, give an empty string instead of indexing past the
    // table.
    return month >= 1 && month <= 12 ? QString::fromUtf8(names[month - 1]) : QString();
}

QString weekdayName(int dayOfWeek) {
    static const char* const names[] = {"Пн", "Вт", "Ср", "Чт", "Пт", "Сб", "Вс"};
    // dayOfWeek follows QDate's numbering, 1 for Monday to 7 for Sunday; any other number gives an
    // empty string.
    return dayOfWeek >= 1 && dayOfWeek <= 7 ? QString::fromUtf8(names[dayOfWeek - 1]) : QString();
}

namespace {

// Start dates are held as text, and texts that don't parse are dropped one by one, so one bad
// entry doesn't hide the others; order and duplicates stay as written.
QList<QDate> startDays(const WorkingDiary& diary) {
    QList<QDate> starts;
    for (const QString& text : diary.startDates)
        if (const QDate date = dateOrInvalid(text); date.isValid())
            starts.append(date);
    return starts;
}

} // namespace

HerCycles herCycles(const CalendarInput& in) {
    QList<DiaryEntry> entries;
    // Observations of days without a row come first. A row's observations then replace them for
    // its date, and of several rows on one date the last one inserted wins.
    ObservationsByDate observations = in.diary.otherDays;
    for (const DiaryRow& row : in.diary.rows) {
        entries.append({row.date, row.cycleDay, row.temperature, row.disturbed});
        if (const QDate date = dateOrInvalid(row.date); date.isValid())
            observations.insert(date, row.observations);
    }
    // If the analysis throws ConversionError on some diary text, it runs again with no entries and
    // no observations. Only the cycle length, the start dates and today reach it, so the forecast
    // still shows.
    try {
        return luneta::herCycles(entries, observations, in.cycleLength, startDays(in.diary),
                                 in.today);
    } catch (const ConversionError&) {
        // The days ahead need only the start dates.
        return luneta::herCycles({}, {}, in.cycleLength, startDays(in.diary), in.today);
    }
}

CalendarMonth calendarMonth(int year, int month, const CalendarInput& in) {
    CalendarMonth result{year, month, {}};
    const QDate first(year, month, 1);
    if (!first.isValid())
        return result;
    // Backs up to the Monday on or before the 1st: a 1st on a Wednesday (dayOfWeek 3) gives
    // addDays(-2).
    const QDate start = first.addDays(1 - first.dayOfWeek());
    // Leading days plus the month's days, rounded up to whole weeks: that Wednesday start with 31
    // days gives (2 + 31 + 6) / 7 = 5 weeks, and a 28-day month starting on a Monday gives (0 + 28
    // + 6) / 7 = 4.
    const int weeks = (first.dayOfWeek() - 1 + first.daysInMonth() + 6) / 7;

    // The last row of a date counts, as the diary's observations do.
    QMap<QDate, const DiaryRow*> rows;
    // The map holds pointers into in.diary.rows, which is neither copied nor changed while this
    // call uses them.
    for (const DiaryRow& row : in.diary.rows)
        if (const QDate date = dateOrInvalid(row.date); date.isValid())
            rows.insert(date, &row);
    const QList<QDate> starts = startDays(in.diary);
    const HerCycles her = herCycles(in);
    // The ovulation estimate: by temperature, else by the calendar of a finished cycle.
    QMap<QDate, bool> ovulation;
    // The value is true for an ovulation confirmed by a temperature shift and false for the
    // calendar estimate of a finished cycle. Cycles that are neither confirmed nor finished with a
    // valid estimate give no mark, and a later cycle on the same date overwrites an earlier one.
    for (const ShiftCycle& cycle : her.shifts) {
        if (cycle.state == ShiftState::Confirmed)
            ovulation.insert(cycle.ovulation, true);
        else if (cycle.finished && cycle.calendarOvulation.isValid())
            ovulation.insert(cycle.calendarOvulation, false);
    }

    // One cell per day of the whole weeks, so days of the neighbouring months fill the first and
    // last rows with inMonth false.
    for (int i = 0; i < weeks * 7; ++i) {
        CalendarDay day;
        day.date = start.addDays(i);
        day.inMonth = day.date.month() == month;
        day.today = day.date == in.today;
        day.future = day.date > in.today;
        if (const DiaryRow* row = rows.value(day.date)) {
            day.temperature = row->temperature;
            day.disturbed = row->disturbed;
            day.note = row->note;
            day.observations = row->observations;
        } else {
            // A day without a diary row can still carry observations kept for other days; value
            // gives default observations when there are none.
            day.observations = in.diary.otherDays.value(day.date);
        }
        // Future days never show a cycle start, even when a start date was entered ahead of today.
        // A day counts as a start when it is one of the start dates or its row's cycle day text is
        // exactly "1".
        if (!day.future)
            day.cycleStart = starts.contains(day.date) ||
                             (rows.contains(day.date) && rows.value(day.date)->cycleDay == "1");

        // sourceOf gives FertileSource::None for a day outside every band.
        day.fertile = her.fertile.sourceOf(day.date);
        if (ovulation.contains(day.date)) {
            day.ovulation = true;
            day.ovulationByTemperature = ovulation.value(day.date);
        }
        // The forecast marks only days after today. expectedPeriodRange needs a valid earliest
        // date, which nextPeriod sets, together with latest, only when the cycle lengths spread
        // more than two days.
        if (day.future) {
            const NextPeriod& next = her.next;
            day.expectedPeriod = day.date == next.expected;
            day.expectedPeriodRange =
                next.earliest.isValid() && next.earliest <= day.date && day.date <= next.latest;
        }
        result.days.append(day);
    }
    return result;
}

// Scans every cell, including the neighbouring months' days in the first and last weeks, then
// appends lines in a fixed order, so the legend never reorders between months.
QList<LegendLine> calendarLegend(const CalendarMonth& month) {
    // One flag per FertileSource, indexed by its integer value; the None slot gets set too but is
    // never read.
    bool fertile[5] = {};
    bool ovulationT = false, ovulationC = false, period = false, bleeding = false;
    for (const CalendarDay& day : month.days) {
        fertile[int(day.fertile)] = true;
        ovulationT |= day.ovulation && day.ovulationByTemperature;
        ovulationC |= day.ovulation && !day.ovulationByTemperature;
        period |= day.expectedPeriod || day.expectedPeriodRange;
        bleeding |= day.observations.bleeding > Bleeding::None;
    }
    QList<LegendLine> lines;
    if (fertile[int(FertileSource::DoubleCheck)])
        lines.append({LegendMark::DoubleCheck,
                      QStringLiteral("фертильная фаза по двойной проверке (температура и слизь)")});
    if (fertile[int(FertileSource::Calendar)])
        lines.append({LegendMark::Calendar,
                      QStringLiteral("фертильные дни по календарному методу: 7 дней до и после "
                                     "овуляции за 14 дней до конца цикла")});
    if (fertile[int(FertileSource::OwnCycles)])
        lines.append({LegendMark::OwnCycles,
                      QStringLiteral("ожидаемые фертильные дни по вашим циклам с подъёмом "
                                     "температуры")});
    if (fertile[int(FertileSource::CalendarAhead)])
        lines.append({LegendMark::CalendarAhead,
                      QStringLiteral("ожидаемые фертильные дни по календарному методу")});
    if (ovulationT)
        lines.append({LegendMark::OvulationByTemperature,
                      QStringLiteral("овуляция по температуре (день перед первым высоким днём)")});
    if (ovulationC)
        lines.append({LegendMark::OvulationByCalendar,
                      QStringLiteral("овуляция по календарю (за 14 дней до конца цикла)")});
    if (period)
        lines.append({LegendMark::ExpectedPeriod,
                      QStringLiteral("ожидаемое начало месячных и возможный промежуток")});
    if (bleeding)
        lines.append(
            {LegendMark::Bleeding, QStringLiteral("кровотечение: чем темнее, тем обильнее")});
    // The signs and frames lines are appended for every month, since any cell can carry those
    // marks.
    lines.append({LegendMark::Signs,
                  QStringLiteral("слизь t, ∅, f, S, S+; н — нарушено; %1 — заметка; ЛГ+ — "
                                 "положительный тест; %2 — близость")
                      .arg(QChar(kNoteSymbol))
                      .arg(QChar(kIntimacySymbol))});
    lines.append({LegendMark::Frames,
                  QStringLiteral("рамка — первый день цикла, двойная синяя рамка — сегодня")});
    return lines;
}

} // namespace luneta
