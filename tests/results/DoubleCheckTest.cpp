/*
 * Tests doubleCheck, which reads the shifts found by findShifts together with mucus observations
 * by date and gives one DoubleCheck per cycle. Each test writes temperature strings into a
 * WrittenDiary, places chart symbols from a chosen date, runs check, and compares results as cycle
 * days through dayOf. The results compared are the peak, its confirmation, the start and end of
 * the fertile phase, and which sign closed it. The expected values trace the rules: the peak is
 * the last day of the best quality and is confirmed on its third lower day. A later return of that
 * quality can move the peak, and the phase ends on the later of the two confirmations.
 */
#include "results/DoubleCheck.h"
#include "platform/Conversions.h"

#include "Diaries.h"

#include <gtest/gtest.h>

using namespace luneta;
using namespace luneta::test;

namespace {

// Lows, then a rise the shift rule confirms on cycle day `confirmed`, two days after the first
// high day, and high days up to `length`.
QString rise(int confirmed, int length = 28) {
    // Lows fill days 1 to confirmed - 3, then three high days, then highs to the end, so the
    // string has exactly `length` days. For example, rise(19) gives 16 lows, highs on days 17 to
    // 19 and nine more, 28 in all. The counts hold only for 3 ≤ confirmed ≤ length.
    return times(QStringLiteral("36,4"), confirmed - 3) + QStringLiteral(" 36,6 36,6 36,7 ") +
           times(QStringLiteral("36,7"), length - confirmed);
}

// A rise whose first high day is cycle day `firstHigh`, in a cycle of `length` days.
QString riseFrom(int firstHigh, int length) {
    // The shift is confirmed two days after the first high day, so riseFrom(15, 27) is rise(17,
    // 27).
    return rise(firstHigh + 2, length);
}

// Every day is 36,4, and the cases expect no rise to be found.
QString noRise(int length = 28) {
    return times(QStringLiteral("36,4"), length);
}

// Two high days at the end of the running cycle: the rule waits for the third.
QString pending(int length) {
    // For example, pending(20) has 18 lows and highs on days 19 and 20, with no third high day.
    return times(QStringLiteral("36,4"), length - 2) + QStringLiteral(" 36,6 36,6");
}

// `days` with the cycle days `n` marked.
QString marked(const QString& days, std::initializer_list<int> n) {
    // Splits on spaces and drops empty parts, so a word's index is its cycle day minus one even
    // where rise's joined pieces leave doubled spaces.
    QStringList words = days.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // Each day in n must lie between 1 and the number of words. A star after the value marks the
    // day, which the marked-days case expects to drop from the temperature but not from the mucus.
    for (const int day : n)
        words[day - 1] += QLatin1Char('*');
    return words.join(QLatin1Char(' '));
}

// Observations by their chart symbols, a day each from `first`; "–" is a day not observed.
void observe(QMap<QDate, Mucus>& mucus, QDate first, const QString& symbols) {
    // Dates run one per word from `first`, so "f S+" puts f on `first` and S+ on the next day.
    QDate date = first;
    for (const QString& word : symbols.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        // Each word is tried against the chart symbol of each observable value; a word matching
        // none stays NotObserved.
        Mucus m = Mucus::NotObserved;
        for (const Mucus q :
             {Mucus::Dry, Mucus::Nothing, Mucus::Wet, Mucus::Creamy, Mucus::Stretchy})
            if (mucusSymbol(q) == word)
                m = q;
        // Only "–" may match nothing. Any other unknown word fails the test, yet its day is still
        // stored, so later words keep their dates.
        if (m == Mucus::NotObserved && word != QStringLiteral("–"))
            ADD_FAILURE() << "no symbol " << word.toStdString();
        // A date already in the map is overwritten.
        mucus[date] = m;
        date = date.addDays(1);
    }
}

// The cycle day of a result's date; 0 for none.
int dayOf(const DoubleCheck& c, QDate date) {
    // Lets expected tables write 0 for a date the result leaves invalid, instead of asking
    // cycleDay about it.
    return date.isValid() ? c.cycleDay(date) : 0;
}

QList<DoubleCheck> check(const WrittenDiary& d, const QMap<QDate, Mucus>& mucus) {
    // Passes the diary's rows and 28 to findShifts, then hands its cycles and the mucus map to
    // doubleCheck; this is the path every test here exercises.
    return doubleCheck(d.rows, findShifts(d.rows, 28), mucus);
}

// From cycle day 8, the peak is the S+ of day 13 and its lower days are 14, 15 and 16, so the
// mucus confirms on day 16. The cases place the temperature confirmation before, on or after that
// day.
const QString kTemperatureLast = QStringLiteral("∅ ∅ f S S+ S+ S f ∅ ∅");
// The best quality returns after its peak was confirmed on cycle day 12.
const QString kReturn = QStringLiteral("f S+ t t t S+ t t t");

} // namespace

TEST(DoubleCheck, FindsThePeakAndTheEndOfTheFertilePhase) {
    using enum MucusPeak;
    const QString temperatureLater = QStringLiteral("подъём температуры ещё ждёт подтверждения");
    const QString noRiseYet = QStringLiteral("подъёма температуры пока нет");
    // byTemperature and byMucus tell which confirmation set end; both are true when they fall on
    // one day. missing lists, in order, the texts missingSigns must return.
    const struct {
        const char* name;
        QString temperatures; // of the running cycle
        QString mucus;        // from cycle day 8
        MucusPeak state;
        int peak; // cycle days, 0 for none
        int confirmed;
        int end;
        bool byTemperature;
        bool byMucus;
        QStringList missing;
    } cases[] = {
        {"the temperature confirms last",
         rise(19),
         kTemperatureLast,
         Confirmed,
         13,
         16,
         19,
         true,
         false,
         {}},
        {"the mucus confirms last",
         rise(15),
         kTemperatureLast,
         Confirmed,
         13,
         16,
         16,
         false,
         true,
         {}},
        {"the first peak undone by a return before its third lower day",
         rise(19),
         "f S S+ S S+ S f f",
         Confirmed,
         12,
         15,
         19,
         true,
         false,
         {}},
        {"a day not observed is no lower day",
         rise(19),
         "f S S+ S – S f",
         Confirmed,
         10,
         14,
         19,
         true,
         false,
         {}},
        {"no mucus recorded",
         rise(19),
         "",
         NotRecorded,
         0,
         0,
         0,
         false,
         false,
         {"слизь не отмечена"}},

        {"a return after P+3 and before the temperature confirms undoes the peak",
         rise(19),
         kReturn,
         Confirmed,
         13,
         16,
         19,
         true,
         false,
         {}},
        {"a return on the temperature confirmation day does not",
         rise(13),
         kReturn,
         Confirmed,
         9,
         12,
         13,
         true,
         false,
         {}},
        {"a return after it does not either",
         rise(11),
         kReturn,
         Confirmed,
         9,
         12,
         12,
         false,
         true,
         {}},
        {"a better quality returns",
         rise(19),
         "f S t t t S+ t t t",
         Confirmed,
         13,
         16,
         19,
         true,
         false,
         {}},
        {"a return before P+3 moves the peak after the temperature confirmed",
         rise(11),
         "f S+ t S+ t t t",
         Confirmed,
         11,
         14,
         14,
         false,
         true,
         {}},
        {"a return while the temperature is pending undoes the peak",
         pending(20),
         kReturn,
         Confirmed,
         13,
         16,
         0,
         false,
         false,
         {temperatureLater}},
        {"a return with no rise undoes the peak",
         noRise(),
         kReturn,
         Confirmed,
         13,
         16,
         0,
         false,
         false,
         {noRiseYet}},

        {"the mucus never reaches f",
         rise(19),
         "t ∅ ∅ t ∅ t",
         BelowWet,
         0,
         0,
         0,
         false,
         false,
         {"слизь не достигала «влажно»"}},
        {"a peak lacking three lower days",
         rise(19),
         "∅ f S S+ S f",
         Unconfirmed,
         11,
         0,
         0,
         false,
         false,
         {"пик слизи не подтверждён"}},
        {"both confirm on the same day",
         rise(16),
         kTemperatureLast,
         Confirmed,
         13,
         16,
         16,
         true,
         true,
         {}},
        {"neither confirmed",
         noRise(),
         "",
         NotRecorded,
         0,
         0,
         0,
         false,
         false,
         {noRiseYet, "слизь не отмечена"}},
        {"neither confirmed, the peak waiting for its lower days",
         pending(20),
         "f S+ t t",
         Unconfirmed,
         9,
         0,
         0,
         false,
         false,
         {temperatureLater, "пик слизи не подтверждён"}},
        {"marked days are left out of the temperature, their mucus counts",
         marked(rise(19), {13, 16, 18}),
         kTemperatureLast,
         Confirmed,
         13,
         16,
         20,
         true,
         false,
         {}},
    };
    // Traced: in the mucus-last case, rise(15) confirms on day 15 and the mucus on day 16, so end
    // is 16 by mucus. In the unobserved-day case, the "–" on day 12 is skipped, so the peak of day
    // 10 takes days 11, 13 and 14 as its lower days and confirms on 14.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WrittenDiary d;
        // begin returns the date of cycle day 1.
        const QDate first = d.begin(c.temperatures);
        QMap<QDate, Mucus> mucus;
        // addDays(7) makes the first symbol cycle day 8.
        observe(mucus, first.addDays(7), c.mucus);

        const QList<DoubleCheck> checks = check(d, mucus);
        // Only one cycle is written, so there is one result; ASSERT stops the case before indexing
        // an empty list.
        ASSERT_EQ(checks.size(), 1);
        const DoubleCheck& r = checks[0];
        // Every dayOf comparison below depends on day 1 being the diary's first date.
        EXPECT_EQ(r.cycleDay(first), 1);
        EXPECT_EQ(r.mucus, c.state);
        EXPECT_EQ(dayOf(r, r.peak), c.peak);
        EXPECT_EQ(dayOf(r, r.peakConfirmation), c.confirmed);
        EXPECT_EQ(dayOf(r, r.fertileEnd), c.end);
        EXPECT_EQ(r.closedByTemperature, c.byTemperature);
        EXPECT_EQ(r.closedByMucus, c.byMucus);
        EXPECT_EQ(missingSigns(r), c.missing);
    }
}

TEST(DoubleCheck, ReadsMucusWithoutATemperatureRise) {
    WrittenDiary d;
    // Writing a second cycle makes the 24-day one finished while the three-day cycle runs.
    const QDate first = d.begin(noRise(24));
    d.cycle(noRise(3));
    QMap<QDate, Mucus> mucus;
    // After the new peak of day 13, the S of 14 and the t of 15 and 16 are its three lower days.
    // The f on day 17 leaves that peak in place.
    observe(mucus, first.addDays(7), QStringLiteral("f S+ t t t S+ S t t f t"));

    const QList<DoubleCheck> checks = check(d, mucus);
    ASSERT_EQ(checks.size(), 2);
    const DoubleCheck& c = checks[0];
    EXPECT_TRUE(c.finished);
    EXPECT_EQ(c.temperature, ShiftState::NoShift);
    // The peak of day 9 was confirmed on day 12; with no rise its return on day 13 undoes it.
    EXPECT_EQ(c.mucus, MucusPeak::Confirmed);
    EXPECT_EQ(dayOf(c, c.peak), 13);
    EXPECT_EQ(dayOf(c, c.peakConfirmation), 16);
    EXPECT_FALSE(c.fertileEnd.isValid());
    EXPECT_FALSE(c.closedByTemperature || c.closedByMucus);
    EXPECT_EQ(missingSigns(c), QStringList{QStringLiteral("подъём температуры не найден")});
    // With no earlier cycle the start rule gives no infertile day, so the phase begins on day 1.
    EXPECT_EQ(dayOf(c, c.fertileBegin), 1);

    // The running cycle has neither a rise nor mucus, so both are listed, the temperature first.
    EXPECT_EQ(missingSigns(checks[1]), (QStringList{QStringLiteral("подъёма температуры пока нет"),
                                                    QStringLiteral("слизь не отмечена")}));
}

TEST(DoubleCheck, CountsObservedDaysWithoutARowInTheirCycle) {
    WrittenDiary d;
    // Measured up to day 20 of 24; the next cycle measured from its day 3 to its day 8.
    const QDate first = d.begin(noRise(20) + QStringLiteral(" - - - -"));
    // The next cycle's first two days have no row; its mucus from second + 1 is its day 2.
    const QDate second = d.begin(QStringLiteral("- - ") + noRise(6));
    QMap<QDate, Mucus> mucus;
    // The peak is the S+ of day 11 and day 12 is its first lower day; days 13 to 20 have no
    // observation.
    observe(mucus, first.addDays(9), QStringLiteral("f S+ t"));
    // Days 21 and 22 lie in the four days without temperature, yet they count as the second and
    // third lower days, so the peak confirms on day 22.
    observe(mucus, first.addDays(20), QStringLiteral("t t"));
    // The S+ of day 2 is this cycle's own peak, with lower days 3 and 4 and then, after four
    // unobserved days, day 9.
    observe(mucus, second.addDays(1), QStringLiteral("S+ t t – – – – t"));

    const QList<DoubleCheck> checks = check(d, mucus);
    ASSERT_EQ(checks.size(), 2);
    // The S+ of the next cycle's day 2 would undo this peak, had it been counted here.
    EXPECT_EQ(checks[0].mucus, MucusPeak::Confirmed);
    EXPECT_EQ(dayOf(checks[0], checks[0].peak), 11);
    EXPECT_EQ(dayOf(checks[0], checks[0].peakConfirmation), 22);

    EXPECT_EQ(checks[1].cycleDay(second), 1);
    EXPECT_EQ(checks[1].mucus, MucusPeak::Confirmed);
    EXPECT_EQ(dayOf(checks[1], checks[1].peak), 2);
    EXPECT_EQ(dayOf(checks[1], checks[1].peakConfirmation), 9);
}

TEST(DoubleCheck, BeginsTheFertilePhaseByTheStartRule) {
    // Gives n earlier cycles sharing one first high day.
    const auto repeated = [](int firstHigh, int n) { return QList<int>(n, firstHigh); };
    // begin is the earlier of lastInfertile + 1 and firstWet.
    const struct {
        const char* name;
        QList<int> earlier; // first high day of each earlier cycle, 0 for one without a rise
        int firstWet;       // cycle day of the first f of the running cycle, 0 for no mucus
        int lastInfertile;
        int begin;
    } cases[] = {
        {"no earlier cycle", {}, 10, 0, 1},
        {"earlier cycles without a rise", {0, 0}, 10, 0, 1},
        {"one confirmed cycle: day 5", {15}, 10, 5, 6},
        {"mucus before the rule's last infertile day", {15}, 4, 5, 4},
        {"no mucus: the rule alone", {15}, 0, 5, 6},
        {"the earliest first high day minus 8 when smaller", {12}, 10, 4, 5},
        {"the earliest of cycles not consecutive", {13, 0, 10, 0, 14}, 10, 2, 3},
        {"exactly day 1", {9}, 10, 1, 2},
        {"below 1: no infertile day", {7}, 10, 0, 1},
        {"eleven confirmed cycles: still day 5 at most", repeated(16, 11), 10, 5, 6},
        {"twelve confirmed cycles: the earliest minus 8 though larger", repeated(16, 12), 10, 8, 9},
        {"... counted though not consecutive", repeated(16, 6) + QList{0} + repeated(16, 6), 10, 8,
         9},
        {"... read from all earlier cycles, not the last twelve", QList{14} + repeated(16, 12), 10,
         6, 7},
        {"... with mucus before it", repeated(16, 12), 7, 8, 7},
        {"... below 1", QList{7} + repeated(16, 12), 10, 0, 1},
    };
    // The cases trace the rule. With fewer than twelve confirmed earlier cycles, it takes the
    // earliest first high day minus 8, capped at 5; from twelve on, that value is uncapped; a
    // result below 1 becomes 0. For example, {15} gives min(7, 5) = 5, {12} gives 4, twelve of 16
    // give 8, and {14} plus twelve of 16 give 6.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WrittenDiary d;
        for (const int firstHigh : c.earlier)
            d.cycle(firstHigh > 0 ? riseFrom(firstHigh, firstHigh + 12) : noRise(24));
        const QDate first = d.begin(noRise(20));
        QMap<QDate, Mucus> mucus;
        // A first f on day 4 comes before day 6, so begin is 4 rather than lastInfertile + 1.
        if (c.firstWet > 0)
            observe(mucus, first.addDays(c.firstWet - 1), QStringLiteral("f S+ t t t"));

        const QList<DoubleCheck> checks = check(d, mucus);
        // There is one result per earlier cycle plus the running one, which is last.
        ASSERT_EQ(checks.size(), c.earlier.size() + 1);
        const DoubleCheck& r = checks.last();
        EXPECT_EQ(r.lastInfertileDay, c.lastInfertile);
        EXPECT_EQ(dayOf(r, r.fertileBegin), c.begin);
    }
}

TEST(DoubleCheck, StartRuleReadsEarlierCyclesOnly) {
    WrittenDiary d;
    // The earlier cycle's first high day is 15; the running cycle's, written next, is 9.
    d.cycle(riseFrom(15, 27));
    d.cycle(riseFrom(9, 20));
    const QList<DoubleCheck> checks = check(d, {});
    ASSERT_EQ(checks.size(), 2);
    // Neither the running cycle's rise nor a cycle's own counts.
    EXPECT_EQ(checks[0].lastInfertileDay, 0);
    // Only the earlier 15 is read: 15 - 8 = 7, capped at 5. Reading the running cycle's 9 would
    // give 1.
    EXPECT_EQ(checks[1].lastInfertileDay, 5);
}
