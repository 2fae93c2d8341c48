/*
 * Tests calendarMonth, which lays a month out as whole weeks of CalendarDay entries starting on a
 * Monday, filled from a CalendarInput holding the diary rows, start dates, observations of days
 * without a row and today, and calendarLegend, which describes how a month's fertile days were
 * marked. The helpers build a diary of regular 28-day cycles and look up one shown day by its
 * date. Each test builds the month once and then checks per-day flags: in-month, today and future,
 * cycle start, the recorded values, the fertile source, and the ovulation and expected-period
 * marks.
 */
#include "calendar/CalendarMonth.h"

#include "platform/Conversions.h"

#include <gtest/gtest.h>

using namespace luneta;

namespace {

// A fixed today keeps the today and future flags independent of the clock; 13.12.2026 is day 13 of
// the running cycle that sixCycles begins on 01.12.2026.
const QDate kToday(2026, 12, 13);

// Builds a measured row at 07:00 with the given cycle day and temperature text, with an empty
// note, no disturbance and no observations.
DiaryRow row(QDate date, int cycleDay, const char* temperature) {
    return DiaryRow{dateText(date), "07:00", QString::number(cycleDay), temperature, {}, false, {}};
}

// Six finished 28-day cycles, each low until its first high day, and the running cycle begun
// 01.12.2026 with its first 12 days measured low.
CalendarInput sixCycles(const QList<int>& firstHighDays) {
    // Start dates are appended oldest first, and rows follow day by day, so the running cycle's 12
    // rows are always the last in the diary.
    CalendarInput in;
    in.today = kToday;
    const QDate running(2026, 12, 1);
    for (int c = 0; c < firstHighDays.size(); ++c) {
        // Cycle c starts 28 × (count − c) days before the running start, so each cycle ends the
        // day before the next; with six cycles the last finished one starts 01.12 − 28 =
        // 03.11.2026.
        const QDate start = running.addDays(-28 * (firstHighDays.size() - c));
        in.diary.startDates << dateText(start);
        // Temperature is 36,4 before the cycle's first high day and 36,9 from that day through day
        // 28.
        for (int day = 1; day <= 28; ++day)
            in.diary.rows << row(start.addDays(day - 1), day,
                                 day < firstHighDays[c] ? "36,4" : "36,9");
    }
    // The running start is appended after the finished cycles and gets only days 1 to 12, ending
    // the day before today.
    in.diary.startDates << dateText(running);
    for (int day = 1; day <= 12; ++day)
        in.diary.rows << row(running.addDays(day - 1), day, "36,4");
    return in;
}

// Linear search over the shown grid; throwing std::out_of_range fails the test when a date is not
// on the grid, rather than reading a missing day.
const CalendarDay& dayOf(const CalendarMonth& month, QDate date) {
    for (const CalendarDay& day : month.days)
        if (day.date == date)
            return day;
    throw std::out_of_range("date not shown");
}

} // namespace

TEST(CalendarMonth, LaysOutWholeWeeksFromMonday) {
    // Each case gives the Monday on or before the 1st and the week count; for example, 01.12.2026
    // is a Tuesday, so the grid starts on 30.11 and five weeks reach Sunday 03.01.2027, past the
    // 31st.
    const struct {
        int year, month;
        QDate firstShown;
        int weeks;
    } cases[] = {
        {2026, 12, QDate(2026, 11, 30), 5}, // begins on a Tuesday
        {2027, 2, QDate(2027, 2, 1), 4},    // 28 days from a Monday
        {2028, 2, QDate(2028, 1, 31), 5},   // leap February
        {2026, 3, QDate(2026, 2, 23), 6},   // begins on a Sunday
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1.%2").arg(c.month).arg(c.year).toStdString());
        // An empty diary with length 28 is enough, because layout depends only on the year and
        // month.
        const CalendarMonth month = calendarMonth(c.year, c.month, CalendarInput{{}, 28, kToday});
        ASSERT_EQ(month.weeks(), c.weeks);
        EXPECT_EQ(month.days.front().date, c.firstShown);
        EXPECT_EQ(month.days.front().date.dayOfWeek(), 1);
        // The grid must include the month's last day and end within the six days after it, so no
        // whole week of the next month is added.
        const QDate last(c.year, c.month, QDate(c.year, c.month, 1).daysInMonth());
        EXPECT_TRUE(dayOf(month, last).inMonth);
        EXPECT_GE(month.days.back().date, last);
        EXPECT_LT(month.days.back().date, last.addDays(7));
        // The first cell belongs to the month only when the month starts on a Monday.
        EXPECT_EQ(month.days.front().inMonth, c.firstShown.day() == 1);
    }
    // Month and weekday names are 1-based: 1 is January and Monday, 12 is December and 7 is
    // Sunday.
    EXPECT_EQ(monthName(1), QStringLiteral("Январь"));
    EXPECT_EQ(monthName(12), QStringLiteral("Декабрь"));
    EXPECT_EQ(weekdayName(1), QStringLiteral("Пн"));
    EXPECT_EQ(weekdayName(7), QStringLiteral("Вс"));
}

TEST(CalendarMonth, ShowsWhatSheRecordedOnEachDay) {
    CalendarInput in;
    in.today = kToday;
    in.diary.startDates << QStringLiteral("01.12.2026");
    DiaryRow measured = row(QDate(2026, 12, 12), 12, "36,5");
    measured.note = QStringLiteral("насморк");
    measured.disturbed = true;
    measured.observations = {Bleeding::Heavy, Mucus::Stretchy, OvulationTest::Positive, true};
    in.diary.rows << row(QDate(2026, 12, 1), 1, "36,4") << measured;
    // Observations for a day without a row sit in otherDays, and the calendar must still show them
    // on that day.
    in.diary.otherDays.insert(QDate(2026, 12, 11), {.bleeding = Bleeding::Light});

    const CalendarMonth month = calendarMonth(2026, 12, in);
    const CalendarDay& full = dayOf(month, QDate(2026, 12, 12));
    EXPECT_EQ(full.temperature, QStringLiteral("36,5"));
    EXPECT_TRUE(full.disturbed);
    EXPECT_EQ(full.note, QStringLiteral("насморк"));
    EXPECT_EQ(full.observations, measured.observations);
    // 12.12 is not a listed start date, so cycleStart stays false; 01.12 is listed, and it is
    // checked below.
    EXPECT_FALSE(full.cycleStart);
    const CalendarDay& unmeasured = dayOf(month, QDate(2026, 12, 11));
    EXPECT_TRUE(unmeasured.temperature.isEmpty());
    EXPECT_EQ(unmeasured.observations.bleeding, Bleeding::Light);
    EXPECT_TRUE(dayOf(month, QDate(2026, 12, 1)).cycleStart);
    // Today is flagged today but not future; only later days are future.
    EXPECT_TRUE(dayOf(month, kToday).today);
    EXPECT_FALSE(dayOf(month, kToday).future);
    EXPECT_TRUE(dayOf(month, kToday.addDays(1)).future);
}

TEST(CalendarMonth, FertileDaysFromTheDoubleCheckTheCalendarAndTheForecast) {
    // The first high days of the six finished cycles; the last cycle, 03.11–30.11, turns high on
    // its day 18.
    CalendarInput in = sixCycles({14, 15, 17, 16, 15, 18});
    // The last finished cycle (03.11–30.11) has mucus from its day 8: peak on day 13, P+3 on
    // day 16, the temperature confirmed on day 20 (third high day), so the phase runs from day 6
    // (five earlier confirmed cycles: day 5 is the last infertile one) to day 20.
    const QDate last(2026, 11, 3);
    // Marks for days 8 to 17 of the last finished cycle, mapped below: ∅ to Nothing, f to Wet, S
    // to Creamy and any other character to Stretchy.
    const QString mucus = QStringLiteral("∅∅fSPPSf∅∅"); // P stands for S+
    for (int i = 0; i < mucus.size(); ++i) {
        const Mucus m = mucus[i] == u'∅'   ? Mucus::Nothing
                        : mucus[i] == u'f' ? Mucus::Wet
                        : mucus[i] == u'S' ? Mucus::Creamy
                                           : Mucus::Stretchy;
        // The diary ends with the 12 running-cycle rows, preceded by the 28 rows of the last
        // finished cycle, so cycle day 8 + i sits at size − 40 + 7 + i.
        const int index = int(in.diary.rows.size()) - 12 - 28 + 7 + i;
        // Checking the row's date guards the index arithmetic before the row is changed.
        ASSERT_EQ(in.diary.rows[index].date, dateText(last.addDays(7 + i)));
        in.diary.rows[index].observations.mucus = m;
    }

    const CalendarMonth november = calendarMonth(2026, 11, in);
    for (const CalendarDay& day : november.days) {
        if (!day.inMonth || day.date < last)
            continue;
        SCOPED_TRACE(dateText(day.date).toStdString());
        // Offsets 5 to 19 from the cycle start are cycle days 6 to 20, expected as DoubleCheck;
        // every other in-month day from 03.11 on is None.
        const bool inPhase = day.date >= last.addDays(5) && day.date <= last.addDays(19);
        EXPECT_EQ(day.fertile, inPhase ? FertileSource::DoubleCheck : FertileSource::None);
        // Offset 16 is cycle day 17, the day before the first high day 18, and only that day is
        // marked as ovulation.
        EXPECT_EQ(day.ovulation, day.date == last.addDays(16)); // the day before day 18
    }
    EXPECT_TRUE(dayOf(november, last.addDays(16)).ovulationByTemperature);

    // The cycle before (06.10–02.11) has no mucus: the calendar estimate, 14 days before its
    // end and seven either side.
    const CalendarMonth october = calendarMonth(2026, 10, in);
    // The cycle ends on 02.11, its day 28; 14 days earlier is 19.10, and seven days either side
    // gives 12.10 to 26.10, so 11.10 and 27.10 fall outside.
    EXPECT_EQ(dayOf(october, QDate(2026, 10, 11)).fertile, FertileSource::None);
    EXPECT_EQ(dayOf(october, QDate(2026, 10, 12)).fertile, FertileSource::Calendar);
    EXPECT_EQ(dayOf(october, QDate(2026, 10, 26)).fertile, FertileSource::Calendar);
    EXPECT_EQ(dayOf(october, QDate(2026, 10, 27)).fertile, FertileSource::None);

    // Ahead: first high days 14, 15, 17, 16, 15, 18 give days 8 to 18 of the running cycle,
    // and the next period 28 days after its start.
    const CalendarMonth december = calendarMonth(2026, 12, in);
    for (const CalendarDay& day : december.days) {
        if (!day.inMonth)
            continue;
        SCOPED_TRACE(dateText(day.date).toStdString());
        // Days 8 and 18 of the cycle begun on 01.12 are 08.12 and 18.12; the expected period, 28
        // days after the start, is 29.12.
        const bool inForecast = day.date >= QDate(2026, 12, 8) && day.date <= QDate(2026, 12, 18);
        EXPECT_EQ(day.fertile, inForecast ? FertileSource::OwnCycles : FertileSource::None);
        EXPECT_EQ(day.expectedPeriod, day.date == QDate(2026, 12, 29));
    }
    const QList<LegendLine> legend = calendarLegend(december);
    // The legend's first line names the source the month's fertile marks came from.
    EXPECT_EQ(legend.front().mark, LegendMark::OwnCycles);
    EXPECT_TRUE(legend.front().text.contains(QStringLiteral("по вашим циклам")));
    EXPECT_TRUE(calendarLegend(november).front().text.contains(QStringLiteral("двойной")));

    // With five confirmed cycles her own are too few: the calendar estimate, and the legend
    // says so.
    const CalendarMonth five = calendarMonth(2026, 12, sixCycles({29, 15, 17, 16, 15, 18}));
    // The oldest cycle gets no high day within its 28 days, because 29 is past its end, so only
    // five cycles are confirmed and the running cycle's days are marked CalendarAhead.
    EXPECT_EQ(dayOf(five, QDate(2026, 12, 10)).fertile, FertileSource::CalendarAhead);
    EXPECT_EQ(calendarLegend(five).front().mark, LegendMark::CalendarAhead);
}

TEST(CalendarMonth, AnUnreadableDiaryStillShowsItsDays) {
    CalendarInput in;
    in.today = kToday;
    // There are no start dates, and the second row's cycle day is then replaced by text that is
    // not a number.
    in.diary.rows << row(QDate(2026, 12, 2), 2, "36,4") << row(QDate(2026, 12, 3), 0, "36,4");
    in.diary.rows.last().cycleDay = QStringLiteral("x");
    const CalendarMonth month = calendarMonth(2026, 12, in);
    EXPECT_EQ(dayOf(month, QDate(2026, 12, 2)).temperature, QStringLiteral("36,4"));
    // With no start date and an unreadable cycle day, no day may be marked fertile by any source,
    // yet the recorded temperature is still shown.
    for (const CalendarDay& day : month.days)
        EXPECT_EQ(day.fertile, FertileSource::None);
}
