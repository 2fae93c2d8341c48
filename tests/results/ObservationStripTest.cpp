/*
 * Tests observationStrip, which places daily observations and per-cycle DoubleCheck results on the
 * chart's x axis as strip days, a list of strip rows and fertile bands. It also tests
 * chartDaysOfRows, which gives diary rows consecutive x positions. The helpers build a fixed
 * ten-day axis that skips one day, observations written in a compact word notation, and
 * DoubleCheck values with a peak or a fertile range. describe flattens each strip day into one
 * string so that whole strips compare as lists.
 */
#include "results/ObservationStrip.h"
#include "platform/Conversions.h"
#include "results/DoubleCheck.h"
#include "results/ResultsPreparation.h"

#include <gtest/gtest.h>

using namespace luneta;

namespace {

// Day 1 is 1 March 2024, so day 0 falls on 29 February and day -3 on 27 February, both off the
// axis.
QDate day(int d) {
    return QDate(2024, 3, 1).addDays(d - 1);
}

// Rows on March 1 to 4 and 6 to 10: the 5th has no point.
QList<ChartDay> chartDays() {
    QList<ChartDay> days;
    double x = 0;
    // Only drawn days advance x, so days 1 to 4 get x 1 to 4 and days 6 to 10 get x 5 to 9. Every
    // case below relies on these positions.
    for (int d = 1; d <= 10; ++d)
        if (d != 5)
            days << ChartDay{++x, day(d)};
    return days;
}

// Observations a day each from March `first`, one word a day: marks joined by '/': a mucus
// symbol, "b0".."b4" for bleeding, "+" or "-" for a test, "x" for intimacy; "." for none.
ObservationsByDate observe(int first, const QString& words) {
    ObservationsByDate observed;
    int d = first;
    for (const QString& word : words.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        DayObservations o;
        for (const QString& mark : word.split(QLatin1Char('/'))) {
            // Each mark of a word is checked in turn, so one word can set several fields. A mark
            // that matches no branch and no mucus symbol, such as ".", sets nothing.
            if (mark == QStringLiteral("+"))
                o.ovulationTest = OvulationTest::Positive;
            else if (mark == QStringLiteral("-"))
                o.ovulationTest = OvulationTest::Negative;
            else if (mark == QStringLiteral("x"))
                o.intimacy = true;
            else if (mark.startsWith(QLatin1Char('b')))
                o.bleeding = Bleeding(mark.mid(1).toInt());
            else
                for (const Mucus m :
                     {Mucus::Dry, Mucus::Nothing, Mucus::Wet, Mucus::Creamy, Mucus::Stretchy})
                    if (mucusSymbol(m) == mark)
                        o.mucus = m;
        }
        // A day whose marks set nothing is never inserted, so "." leaves a gap in the map rather
        // than an empty entry.
        if (!o.isEmpty())
            observed.insert(day(d), o);
        ++d;
    }
    return observed;
}

DoubleCheck cycleFrom(int first) {
    DoubleCheck c;
    c.firstDate = day(first);
    return c;
}

// A confirmed value of 0 means no confirmation date, and the same test picks Unconfirmed as the
// mucus state.
DoubleCheck peakAt(int peak, int confirmed = 0) {
    DoubleCheck c = cycleFrom(1);
    c.peak = day(peak);
    if (confirmed > 0)
        c.peakConfirmation = day(confirmed);
    c.mucus = confirmed > 0 ? MucusPeak::Confirmed : MucusPeak::Unconfirmed;
    return c;
}

DoubleCheck fertile(QDate begin, QDate end) {
    DoubleCheck c = cycleFrom(1);
    c.fertileBegin = begin;
    c.fertileEnd = end;
    return c;
}

// "05.03 x4.5 b3 S+ P + ♥".
QString describe(const StripDay& d) {
    // QString::number drops a zero fraction, so x 1.0 prints as "x1" while a position between days
    // prints as "x4.5".
    QStringList words{d.date.toString(QStringLiteral("dd.MM")),
                      QStringLiteral("x") + QString::number(d.x)};
    if (d.bleeding != Bleeding::NotObserved)
        words << QStringLiteral("b") + QString::number(int(d.bleeding));
    if (!d.mucus.isEmpty())
        words << d.mucus;
    if (!d.peak.isEmpty())
        words << d.peak;
    if (d.positiveTest)
        words << QStringLiteral("+");
    if (d.intimacy)
        words << QStringLiteral("♥");
    return words.join(QLatin1Char(' '));
}

} // namespace

TEST(ObservationStrip, ShowsTheMarksOfEachDayDrawn) {
    using enum StripRow;
    // Day 5's x4.5 lies halfway between day 4 at x4 and day 6 at x5. In the peak case, day 3 (x3)
    // is P and day 4 counts 1. Day 5 has only intimacy and gets no count, so days 6 and 7 count 2
    // and 3. In the unconfirmed case, day 8 counts 1, but day 9 opens the next cycle, so neither
    // it nor day 10 carries a count.
    const struct {
        const char* name;
        ObservationsByDate observed;
        QList<DoubleCheck> cycles;
        QStringList days;
        QList<StripRow> rows;
    } cases[] = {
        {"each sign in its row; no bleeding and a negative test show nothing",
         observe(1, "b4 b0/- b1/x + -"),
         {},
         {"01.03 x1 b4", "03.03 x3 b1 ♥", "04.03 x4 +"},
         {Bleeding, OvulationTest, Intimacy}},
        {"a day without a point lies between its neighbours; days off the axis do not show",
         observe(0, "t . . . . f . . . . . S"),
         {},
         {"05.03 x4.5 f"},
         {Mucus}},
        {"P, then the observed lower days up to the confirmation, a day without mucus skipped",
         observe(1, "∅ f S+ S x f t ∅ f"),
         {peakAt(3, 7)},
         {"01.03 x1 ∅", "02.03 x2 f", "03.03 x3 S+ P", "04.03 x4 S 1", "05.03 x4.5 ♥",
          "06.03 x5 f 2", "07.03 x6 t 3", "08.03 x7 ∅", "09.03 x8 f"},
         {Mucus, Peak, Intimacy}},
        {"an unconfirmed peak: its lower days so far, none in the next cycle",
         observe(7, "S+ S t t"),
         {peakAt(7), cycleFrom(9)},
         {"07.03 x6 S+ P", "08.03 x7 S 1", "09.03 x8 t", "10.03 x9 t"},
         {Mucus, Peak}},
        {"no observations", {}, {peakAt(3, 7)}, {}, {}},
    };
    // None of these cycles has a fertile range, so every case must produce no bands.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ObservationStrip strip = observationStrip(chartDays(), c.observed, c.cycles);
        QStringList days;
        for (const StripDay& d : strip.days)
            days << describe(d);
        EXPECT_EQ(days, c.days);
        EXPECT_EQ(strip.rows, c.rows);
        EXPECT_TRUE(strip.bands.isEmpty());
    }
}

// Band edges sit half a unit outside the end days. Day 3 at x3 and day 7 at x6 give 2.5 to 6.5. An
// end on day 5 uses its between-days x of 4.5 and reaches 4.75, halfway to day 6. A range beyond
// both ends is cut to 0.5 and 9.5 around x 1 and x 9.
TEST(ObservationStrip, BandsTheFertilePhaseWhenBothItsEndsAreKnown) {
    const struct {
        const char* name;
        DoubleCheck cycle;
        QList<FertileBand> bands;
    } cases[] = {
        {"edges halfway between days", fertile(day(3), day(7)), {{2.5, 6.5}}},
        {"an end on a day without a point", fertile(day(2), day(5)), {{1.5, 4.75}}},
        {"cut to the days drawn", fertile(day(-3), day(12)), {{0.5, 9.5}}},
        {"the end not known", fertile(day(3), QDate()), {}},
        {"past the days drawn", fertile(day(11), day(14)), {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ObservationStrip strip = observationStrip(chartDays(), {}, {c.cycle});
        EXPECT_EQ(strip.bands, c.bands);
        EXPECT_TRUE(strip.days.isEmpty());
        EXPECT_TRUE(strip.rows.isEmpty());
        // With no observations, the strip is empty exactly when no band is produced.
        EXPECT_EQ(strip.isEmpty(), c.bands.isEmpty());
    }
}

TEST(ObservationStrip, PlacesDiaryRowsOneAfterAnother) {
    const QList<DiaryEntry> diary{{QStringLiteral("28.02.2024"), QStringLiteral("27"), {}},
                                  {QStringLiteral("01.03.2024"), QStringLiteral("1"), {}},
                                  {QStringLiteral("04.03.2024"), QStringLiteral("4"), {}}};
    // With arguments 1 and 2, the test expects the 01.03 and 04.03 rows at x 1 and 2. They sit
    // next to each other on the axis even though their dates are three days apart, and the 28.02
    // row is not included.
    const QList<ChartDay> days = chartDaysOfRows(diary, 1, 2);
    ASSERT_EQ(days.size(), 2);
    EXPECT_EQ(days[0].x, 1);
    EXPECT_EQ(days[0].date, day(1));
    EXPECT_EQ(days[1].x, 2);
    EXPECT_EQ(days[1].date, day(4));
}
