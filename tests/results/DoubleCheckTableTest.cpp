#include "results/DoubleCheckTable.h"

#include "platform/Conversions.h"

#include <gtest/gtest.h>

using namespace luneta;

namespace {

// Cycles of one row a calendar day from 01.03.2024. A cycle is 28 days long, low then high from
// cycle day `firstHigh` (0: no rise), and `measured` of its days have a row.
struct Diary {
    QList<DiaryEntry> rows;
    QList<QDate> starts;
    QDate next{2024, 3, 1};

    Diary& cycle(int firstHigh, int measured = 28) {
        starts << next;
        for (int day = 1; day <= 28; ++day) {
            if (day <= measured) {
                const bool high = firstHigh > 0 && day >= firstHigh;
                rows << DiaryEntry{dateText(next), QString::number(day),
                                   high ? QStringLiteral("36,8") : QStringLiteral("36,4")};
            }
            next = next.addDays(1);
        }
        return *this;
    }
    QDate day(int cycle, int cycleDay) const { return starts[cycle - 1].addDays(cycleDay - 1); }
};

// From cycle day 8: the peak on day 13, confirmed on day 16.
void peakOn13(ObservationsByDate& days, QDate first) {
    const Mucus mucus[] = {Mucus::Nothing,  Mucus::Nothing,  Mucus::Wet,    Mucus::Creamy,
                           Mucus::Stretchy, Mucus::Stretchy, Mucus::Creamy, Mucus::Wet,
                           Mucus::Nothing,  Mucus::Nothing};
    for (int i = 0; i < 10; ++i)
        days[first.addDays(7 + i)].mucus = mucus[i];
}

} // namespace

TEST(DoubleCheckTable, IntimacyInTheFertilePhase) {
    const struct {
        const char* name;
        QList<int> firstHigh;            // of each cycle, 0 for none; the last one runs
        bool mucus;                      // the peak on day 13 in the first cycle
        QList<QPair<int, int>> intimacy; // cycle, cycle day
        QStringList texts;               // of each cycle
    } cases[] = {
        // Without a cycle before it no day is infertile; the rise on day 17 is confirmed on
        // day 19, after P+3: the phase ends on its evening.
        {"from day 1 to the evening of the later confirmation",
         {17, 0},
         true,
         {{1, 1}, {1, 19}, {1, 20}},
         {"01.03, 19.03", ""}},
        {"only outside it", {17, 0}, true, {{1, 20}, {1, 27}}, {"не было", ""}},
        // Without the mucus the phase does not end: up to the cycle's last day, and not into
        // the next cycle, whose first days are infertile after the rise.
        {"no end: to the cycle's last day",
         {17, 0},
         false,
         {{1, 20}, {1, 28}, {2, 1}},
         {"20.03, 28.03", "не было"}},
        // After a rise on day 17, days 1 to 5 are infertile; the running cycle's phase runs on
        // past its last row.
        {"after the infertile days, and on in the running cycle",
         {17, 0},
         true,
         {{2, 5}, {2, 6}, {2, 40}},
         {"", "03.04, 07.05"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Diary d;
        for (qsizetype i = 0; i < c.firstHigh.size(); ++i)
            d.cycle(c.firstHigh[i], i + 1 < c.firstHigh.size() ? 28 : 10);
        ObservationsByDate days;
        if (c.mucus)
            peakOn13(days, d.day(1, 1));
        for (const auto& [cycle, day] : c.intimacy)
            days[d.day(cycle, day)].intimacy = true;
        const QList<ShiftCycle> cycles = findShifts(d.rows, 28);
        const QList<DoubleCheck> checks = doubleCheck(d.rows, cycles, mucusOf(days));
        ASSERT_EQ(checks.size(), c.texts.size());
        for (qsizetype i = 0; i < checks.size(); ++i)
            EXPECT_EQ(intimacyText(intimacyDays(checks[i], days)), c.texts[i]) << "cycle " << i + 1;
    }
}

TEST(DoubleCheckTable, TheWindowsColumns) {
    Diary d;
    d.cycle(17).cycle(0, 10);
    ObservationsByDate days;
    peakOn13(days, d.day(1, 1));
    days[d.day(1, 12)].intimacy = true;
    days[d.day(2, 3)].mucus = Mucus::Wet;
    days[d.day(2, 4)].mucus = Mucus::Creamy;
    const QList<DoubleCheck> checks = doubleCheck(d.rows, findShifts(d.rows, 28), mucusOf(days));
    ASSERT_EQ(checks.size(), 2);
    EXPECT_EQ(doubleCheckHeader().size(),
              doubleCheckRow(checks[0], CycleFertileDays{}, days).size());
    EXPECT_EQ(doubleCheckRow(checks[0], CycleFertileDays{}, days),
              (QStringList{"01.03.2024", "13.03.2024", "16.03.2024",
                           "19.03.2024 вечером, по температуре", "12.03"}));
    // Wet mucus before the start rule's last infertile day begins the phase.
    EXPECT_EQ(
        doubleCheckRow(checks[1], CycleFertileDays{}, days),
        (QStringList{"31.03.2024", "", "",
                     "не определён: подъёма температуры пока нет; пик слизи не подтверждён", ""}));

    DoubleCheck both = checks[0];
    both.closedByMucus = true;
    EXPECT_EQ(closedByText(both), QStringLiteral("по температуре и слизи"));
    both.closedByTemperature = false;
    EXPECT_EQ(closedByText(both), QStringLiteral("по слизи"));
}
