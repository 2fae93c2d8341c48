#include "doctor/DoctorReportData.h"
#include "platform/Conversions.h"
#include "platform/Errors.h"
#include "results/CycleAnalysis.h"
#include "results/CycleTables.h"
#include "results/ShiftRule.h"

#include "Diaries.h"

#include <gtest/gtest.h>

using namespace luneta;
using namespace luneta::test;

namespace {

// A diary written cycle by cycle from 01.01.2007, one calendar day a word: a temperature
// ("36,6"), a marked one ("36,6*"), a note after a slash ("36,6/насморк") or a missing day ("-").
struct Diary {
    DoctorReportInput in;
    QDate next{2007, 1, 1};
    QList<QDate> starts;

    Diary() {
        in.profileName = QStringLiteral("default");
        in.madeOn = QDate(2007, 11, 28);
    }
    Diary& cycle(const QString& days) {
        starts << next;
        int cycleDay = 1;
        for (QString word : days.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            if (word != QStringLiteral("-")) {
                QString note = word.section(QLatin1Char('/'), 1);
                word = word.section(QLatin1Char('/'), 0, 0);
                const bool marked = word.endsWith(QLatin1Char('*'));
                if (marked)
                    word.chop(1);
                in.diary << DiaryEntry{dateText(next), QString::number(cycleDay), word, marked};
                in.notes << note.replace(QLatin1Char('_'), QLatin1Char(' '));
            }
            next = next.addDays(1);
            ++cycleDay;
        }
        return *this;
    }
    // A cycle of `lows` days alternating 36,5 and 36,4, then `highs` days alternating 37,0 and
    // 36,9: its rise is confirmed on the third high day.
    Diary& cycleOf(int lows, int highs) {
        QStringList words;
        for (int d = 1; d <= lows; ++d)
            words << (d % 2 ? QStringLiteral("36,5") : QStringLiteral("36,4"));
        for (int d = 1; d <= highs; ++d)
            words << (d % 2 ? QStringLiteral("37,0") : QStringLiteral("36,9"));
        return cycle(words.join(QLatin1Char(' ')));
    }
    DoctorReport report() const { return doctorReport(in); }

    QDate day(int cycle, int cycleDay) const { return starts[cycle - 1].addDays(cycleDay - 1); }
    DayObservations& on(int cycle, int cycleDay) { return in.observations[day(cycle, cycleDay)]; }
    // Mucus by its chart symbols from a cycle day on, a day each.
    Diary& mucus(int cycle, int from, const QString& symbols) {
        for (const QString& symbol : symbols.split(QLatin1Char(' '))) {
            for (const Mucus m :
                 {Mucus::Dry, Mucus::Nothing, Mucus::Wet, Mucus::Creamy, Mucus::Stretchy})
                if (mucusSymbol(m) == symbol)
                    on(cycle, from).mucus = m;
            ++from;
        }
        return *this;
    }
};

// The x positions and nulls of a series.
QList<double> xs(const QList<ChartPoint>& points) {
    QList<double> out;
    for (const ChartPoint& p : points)
        out << p.x;
    return out;
}

// The phase means and whether a deviation was found in the first `cycles` rows of the report's
// table are those of the whole-period analysis over the same diary.
void expectTheResultsAnalysis(const Diary& d, const DoctorReport& r, int cycles) {
    CycleTable tables;
    int count = 0;
    const int length = d.in.cycleLength;
    ASSERT_TRUE(prepareResults(d.in.diary, length, tables, count));
    const PeriodResult period =
        analysePeriod(tables, {count, length, int(d.in.diary.size()), {}, {}, [&](int row) {
                                   return d.in.diary[row - 1].date;
                               }});
    for (int k = 1; k <= cycles; ++k) {
        SCOPED_TRACE(k);
        const QStringList& row = r.table[k - 1];
        EXPECT_EQ(row[8], hundredthsText(parseFloat(tables(k, 0, 3))));
        EXPECT_EQ(row[9], hundredthsText(parseFloat(tables(k, 0, 4))));
        EXPECT_EQ(row[11] == QStringLiteral("нет"),
                  period.rows[k - 1][4] == QStringLiteral("не найденно"));
    }
}

} // namespace

TEST(DoctorReport, OneRowPerCycleWithTheRuleAndTheAnalysis) {
    Diary d;
    // Cycle 2 misses its day 9, is marked on day 3 and keeps low until day 18: a high phase of
    // ten days and a second phase only 0,35 above the first, its marked day left out.
    d.cycleOf(14, 14)
        .cycle("36,5 36,4 36,5* 36,4 36,5 36,4 36,5 36,4 - 36,4 36,5 36,4 36,5 36,4 36,4 36,4 "
               "36,4 36,4 37,0 36,9 37,0 36,9 37,0 36,9 37,0 36,9 37,0 36,9")
        .cycleOf(0, 12);
    d.in.cycleLength = 28;
    const DoctorReport r = d.report();

    ASSERT_EQ(r.table.size(), 3);
    EXPECT_EQ(r.tableHeader.size(), 12);
    EXPECT_EQ(r.table[0], (QStringList{"1\n01.01.2007 –\n28.01.2007", "28", "28", "0",
                                       "14.01.2007\nдень цикла 14",
                                       "14.01.2007\nдень цикла 14\nосновное правило\n"
                                       "подтверждена 17.01.2007",
                                       "36,5", "14", "36,45", "36,95", "0,50", "нет"}));
    EXPECT_EQ(r.table[1], (QStringList{"2\n29.01.2007 –\n25.02.2007", "28", "27\nнарушено: 1", "1",
                                       "11.02.2007\nдень цикла 14",
                                       "15.02.2007\nдень цикла 18\nосновное правило\n"
                                       "подтверждена 18.02.2007",
                                       "36,5", "10", "36,44", "36,79", "0,35", "1"}));
    EXPECT_EQ(r.table[2], (QStringList{"3\n26.02.2007 –\n09.03.2007\nне завершён", "12", "12", "0",
                                       "—", "подъёма пока нет", "—", "—", "—", "—", "—", "—"}));
    EXPECT_EQ(r.summary,
              (QStringList{"Имя: default", "Период: 01.01.2007 – 09.03.2007, все циклы дневника",
                           "Длительность цикла в настройках: 28 дней",
                           "Циклов: 3; измерений: 67; дней без записи: 1; с отметкой «нарушено»: 1",
                           "Отчёт составлен 28.11.2007"}));
    EXPECT_EQ(r.fileName, QStringLiteral("default 01.01.2007-09.03.2007.pdf"));
    EXPECT_TRUE(r.tableNotes.join(' ').contains(
        QStringLiteral("для циклов, в которых не меньше 24 измерений")));
}

TEST(DoctorReport, MeansAndChecksAreThoseOfTheResultsAnalysis) {
    // Each cycle's first days matter to the check of a rise during menstruation, and the first
    // day's change is counted from the last day of the cycle before.
    Diary d;
    d.cycle("36,5 36,4 36,5 36,6 36,4 36,5 36,4 36,5 36,4 36,6 36,5 36,4 36,5 36,4 "
            "36,8 36,9 37,0 36,9 37,1 36,9 37,0 36,9 37,0 36,8 37,0 36,9 37,0 37,2")
        .cycle("36,4 36,6 36,7 36,8 36,4 36,5 36,4 36,5 36,4 36,6 36,5 36,4 36,5 36,4 "
               "36,8 36,9 37,0 36,9 37,1 36,9 37,0 36,9 37,0 36,8 37,0 36,9 37,0 36,9")
        .cycle("36,6 36,7 36,6 36,7 36,6 36,7 36,6 36,7 36,6 36,7 36,6 36,7 36,6 36,7 "
               "36,6 36,7 36,6 36,7 36,6 36,7 36,6 36,7 36,6 36,7 36,6 36,7")
        .cycleOf(3, 0);
    d.in.cycleLength = 26;
    const DoctorReport r = d.report();

    ASSERT_EQ(r.table.size(), 4);
    expectTheResultsAnalysis(d, r, 3);
    // Cycle 1 rises by 0,1 over its first four days; cycle 2 by 0,2 + 0,1 + 0,1 over its days
    // 2 to 4, but it falls 0,8 into day 1.
    EXPECT_EQ(r.table[0][11], QStringLiteral("2"));
    EXPECT_EQ(r.table[1][11], QStringLiteral("нет"));
    EXPECT_EQ(r.table[2][11], QStringLiteral("4"));
    EXPECT_EQ(r.table[3][11], QStringLiteral("—")) << "too short to analyse";
}

TEST(DoctorReport, MarkedDaysAndTheChecksThatHeldAreThoseOfTheResults) {
    // Cycle 1 has two fevers she marked in its first phase; cycle 2 is flat and ends on a marked
    // fever, from which cycle 3's first days do not rise, though they do from the day before it.
    Diary d;
    d.cycle("36,5 36,4 36,5 36,4 38,2* 38,0* 36,5 36,4 36,5 36,4 36,5 36,4 36,5 36,4 "
            "36,9 36,8 36,9 36,8 36,9 36,8 36,9 36,8 36,9 36,8 36,9 36,8 36,9 36,9")
        .cycle("36,6 36,7 36,6 36,7 36,6 36,7 36,6 36,7 36,6 36,7 36,6 36,7 36,6 36,7 36,6 36,7 "
               "36,6 36,7 36,6 36,7 36,6 36,7 36,6 36,7 36,5 38,5*")
        .cycle("36,8 36,6 36,6 36,6 36,6 36,6 36,6 36,6 36,6 36,6 36,6 36,6 36,6 36,6 "
               "37,1 37,1 37,1 37,1 37,1 37,1 37,1 37,1 37,1 37,1 37,1 37,1 37,1 37,1")
        .cycleOf(3, 0);
    d.in.cycleLength = 28;
    const DoctorReport r = d.report();

    ASSERT_EQ(r.table.size(), 4);
    expectTheResultsAnalysis(d, r, 3);
    EXPECT_EQ(r.table[0].mid(8), (QStringList{"36,45", "36,86", "0,41", "нет"}));
    EXPECT_EQ(r.table[1][11], QStringLiteral("4"));
    EXPECT_EQ(r.table[2][11], QStringLiteral("2"));

    // The facts name every check the table numbers.
    ASSERT_GE(r.facts.size(), 2);
    EXPECT_EQ(r.facts.mid(r.facts.size() - 2),
              (QStringList{"Цикл 2 (29.01.2007 – 23.02.2007): отклонение 4 — ровная кривая "
                           "(отмечается, если и максимум, и минимум цикла отличаются от его "
                           "средней меньше чем на 0,2 °C).",
                           "Цикл 3 (24.02.2007 – 23.03.2007): отклонение 2 — подъём во время "
                           "менструации (отмечается, если сумма изменений температуры за 1–4-й "
                           "дни цикла больше нуля, и у кривой есть размах)."}));
    EXPECT_TRUE(r.facts.filter(QStringLiteral("отклонение 1")).isEmpty());
    EXPECT_TRUE(r.tableNotes.join(' ').contains(
        QStringLiteral("Измерения с отметкой «нарушено» в средние и проверки не входят.")));
}

TEST(DoctorReport, TheLastCyclesOfTheDiary) {
    // `finished` cycles, and a running one after them when `running`.
    const auto cycles = [](int finished, bool running) {
        QList<ShiftCycle> out(finished + (running ? 1 : 0));
        for (qsizetype i = 0; i < finished; ++i)
            out[i].finished = true;
        return out;
    };
    const DoctorPeriod withRunning{3, "Последние 3 цикла и текущий", true};
    const struct {
        QList<ShiftCycle> cycles;
        QList<DoctorPeriod> periods;
    } offers[] = {
        {cycles(0, true), {{0, "Все циклы (1)"}}},
        {cycles(3, false), {{0, "Все циклы (3)"}}},
        {cycles(2, true), {{0, "Все циклы (3)"}}},
        {cycles(3, true), {{0, "Все циклы (4)"}, {3, "Последние 3 цикла"}}},
        {cycles(4, false), {{0, "Все циклы (4)"}, {3, "Последние 3 цикла"}}},
        {cycles(6, true),
         {{0, "Все циклы (7)"}, {3, "Последние 3 цикла"}, withRunning, {6, "Последние 6 циклов"}}},
        {cycles(7, false),
         {{0, "Все циклы (7)"}, {3, "Последние 3 цикла"}, {6, "Последние 6 циклов"}}},
        {cycles(13, false),
         {{0, "Все циклы (13)"},
          {3, "Последние 3 цикла"},
          {6, "Последние 6 циклов"},
          {12, "Последние 12 циклов"}}},
    };
    for (const auto& offer : offers)
        EXPECT_EQ(doctorPeriods(offer.cycles), offer.periods) << offer.cycles.size();

    // Six finished cycles and a running one of four days.
    Diary d;
    for (int c = 0; c < 6; ++c)
        d.cycleOf(14, 14);
    d.cycleOf(4, 0);
    d.in.cycleLength = 28;
    d.in.lastCycles = 3;
    const DoctorReport r = d.report();
    ASSERT_EQ(r.table.size(), 3);
    EXPECT_TRUE(r.table[0][0].startsWith(QStringLiteral("4\n26.03.2007")));
    EXPECT_TRUE(r.table[2][0].endsWith(QStringLiteral("17.06.2007"))) << "finished";
    EXPECT_EQ(r.charts.size(), 3);
    EXPECT_EQ(r.summary[1],
              QStringLiteral("Период: 26.03.2007 – 17.06.2007, последние 3 цикла из 7"));
    EXPECT_EQ(r.fileName, QStringLiteral("default 26.03.2007-17.06.2007.pdf"));

    // The running one too, when she asks for it.
    d.in.withRunning = true;
    const DoctorReport running = d.report();
    ASSERT_EQ(running.table.size(), 4);
    EXPECT_TRUE(running.table[3][0].endsWith(QStringLiteral("не завершён")));
    EXPECT_EQ(running.summary[1],
              QStringLiteral("Период: 26.03.2007 – 21.06.2007, последние 3 цикла и текущий из 7"));
    d.in.withRunning = false;

    // More than the diary has: every finished cycle.
    d.in.lastCycles = 12;
    EXPECT_EQ(d.report().table.size(), 6);

    // None finished: nothing to report on but the running cycle, which she did not ask for.
    Diary early;
    early.cycleOf(4, 0);
    early.in.lastCycles = 3;
    EXPECT_THROW(early.report(), Refused);
}

TEST(DoctorReport, ChartsLeaveGapsAndMarkTheRuleMarkedDaysAndNotes) {
    Diary d;
    d.cycle("36,5 36,4/насморк 36,5 - - 36,4 36,5 36,4* 36,5 37,0/тест_на_овуляцию 36,9 37,0 "
            "36,9")
        .cycleOf(8, 0);
    d.in.cycleLength = 12;
    const DoctorReport r = d.report();
    ASSERT_EQ(r.charts.size(), 2);
    const DoctorChart& c = r.charts[0];
    EXPECT_EQ(c.title, QStringLiteral("Цикл 1: 01.01.2007 – 13.01.2007, 13 дней"));
    EXPECT_EQ(r.charts[1].title,
              QStringLiteral("Цикл 2: 14.01.2007 – 21.01.2007, 8 дней, не завершён"));

    // Every calendar day has its place and its date; the two missing ones are null.
    ASSERT_EQ(c.data.curve.size(), 13);
    for (int i = 0; i < 13; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(c.data.curve[i].x, i + 1);
        EXPECT_EQ(c.data.curve[i].label, QDate(2007, 1, i + 1).toString("dd.MM"));
        EXPECT_EQ(c.data.curve[i].null, i == 3 || i == 4);
    }
    // The six measurements before day 10 leave out the marked day 8; the coverline runs from
    // the first of them to the cycle's end, the first high day is day 10.
    EXPECT_EQ(xs(c.data.coverline), (QList<double>{1, 13, 13}));
    EXPECT_EQ(c.data.coverline[0].y, 36.5);
    EXPECT_EQ(xs(c.data.firstHigh), (QList<double>{10, 10, 10}));
    EXPECT_EQ(xs(c.data.hollow), QList<double>{8});
    EXPECT_EQ(xs(c.data.ovulation), (QList<double>{}))
        << "eleven rows: shorter than the calendar estimate needs";

    EXPECT_EQ(xs(c.data.notes), (QList<double>{2, 10}));
    EXPECT_EQ(c.data.notes[1].label, QStringLiteral("2"));
    EXPECT_EQ(c.data.notes[1].y, 37.0);
    EXPECT_EQ(c.notes,
              (QStringList{"1 — 02.01.2007: насморк", "2 — 10.01.2007: тест на овуляцию"}));
    EXPECT_TRUE(r.charts[1].notes.isEmpty());
}

TEST(DoctorReport, ChartsShareOneScaleAndVeryShortCyclesHaveNone) {
    // A fever in cycle 1, a finished cycle of 7 days, a 10-day one and a running one of 7.
    Diary d;
    d.cycle("36,5 36,4 38,6 36,5 36,4 36,5 36,4 36,5 37,0 36,9 37,0 36,9")
        .cycleOf(4, 3)
        .cycleOf(6, 4)
        .cycleOf(7, 0);
    d.in.cycleLength = 12;
    const DoctorReport r = d.report();
    EXPECT_EQ(r.table.size(), 4) << "every cycle has its row";
    ASSERT_EQ(r.charts.size(), 2);
    EXPECT_TRUE(r.charts[0].title.startsWith(QStringLiteral("Цикл 1:")));
    EXPECT_TRUE(r.charts[1].title.startsWith(QStringLiteral("Цикл 3:")));
    for (const DoctorChart& c : r.charts) {
        EXPECT_EQ(c.low, 35.8);
        EXPECT_EQ(c.high, 38.6) << "the fever of cycle 1 sets the top of every chart";
    }

    // Without the fever the scale is the least one.
    Diary calm;
    calm.cycleOf(8, 6);
    ASSERT_EQ(calm.report().charts.size(), 1);
    EXPECT_EQ(calm.report().charts[0].low, 35.8);
    EXPECT_EQ(calm.report().charts[0].high, 37.4);
}

TEST(DoctorReport, TheDifferenceIsThatOfThePrintedMeans) {
    // First phase 36,0929 (printed 36,09), second 36,4071 (36,41): exactly 0,3143 apart.
    Diary d;
    QStringList words;
    for (int day = 1; day <= 28; ++day)
        words << (day <= 13   ? QStringLiteral("36,1")
                  : day == 14 ? QStringLiteral("36,0")
                  : day < 28  ? QStringLiteral("36,4")
                              : QStringLiteral("36,5"));
    d.cycle(words.join(QLatin1Char(' '))).cycleOf(2, 0);
    d.in.cycleLength = 28;
    const QStringList row = d.report().table[0];
    EXPECT_EQ(row[8], QStringLiteral("36,09"));
    EXPECT_EQ(row[9], QStringLiteral("36,41"));
    EXPECT_EQ(row[10], QStringLiteral("0,32"));
}

TEST(DoctorReport, FactsNameTheirThresholds) {
    const struct {
        const char* name;
        std::function<void(Diary&)> diary;
        QStringList facts;
    } cases[] = {
        {"nothing to note",
         [](Diary& d) { d.cycleOf(14, 14).cycleOf(14, 14).cycleOf(3, 0); },
         {"По этим порогам в выбранных циклах ничего не отмечено."}},
        {"a high phase of ten days",
         [](Diary& d) { d.cycleOf(18, 10).cycleOf(3, 0); },
         {"Цикл 1 (01.01.2007 – 28.01.2007): высокая фаза длилась 10 дней (отмечается, если "
          "она длится 10 дней или меньше).",
          "Цикл 1 (01.01.2007 – 28.01.2007): отклонение 1 — низкая вторая фаза (отмечается, если "
          "средняя второй фазы выше "
          "средней первой меньше чем на 0,4 °C, и у кривой есть размах)."}},
        {"a finished cycle without a rise",
         [](Diary& d) { d.cycleOf(26, 0).cycleOf(3, 0); },
         {"Цикл 1 (01.01.2007 – 26.01.2007) завершён, а подъём температуры не найден: "
          "овуляция по температуре не подтверждена (отмечается для завершённого цикла, в "
          "котором не меньше 9 измерений).",
          "Цикл 1 (01.01.2007 – 26.01.2007): отклонение 4 — ровная кривая (отмечается, если и "
          "максимум, и минимум цикла отличаются от его средней меньше чем на 0,2 °C)."}},
        {"high for long, no new cycle",
         [](Diary& d) { d.cycleOf(14, 20); },
         {"Цикл 1 (01.01.2007 – 03.02.2007) не завершён: температура выше линии покрытия уже "
          "20 дней, новый цикл не начался (отмечается, если дольше 18 дней).",
          "Цикл 1 (01.01.2007 – 03.02.2007): отклонение 1 — низкая вторая фаза (отмечается, если "
          "средняя второй фазы выше "
          "средней первой меньше чем на 0,4 °C, и у кривой есть размах)."}},
        {"early twice in the last three",
         [](Diary& d) { d.cycleOf(10, 14).cycleOf(14, 14).cycleOf(9, 14).cycleOf(3, 0); },
         {"Овуляция по температуре раньше 12-го дня цикла: цикл 1 — 10-й день, цикл 3 — 9-й "
          "день (отмечается, если так в 2 из 3 последних циклов с подъёмом)."}},
        {"late twice in the last three",
         [](Diary& d) { d.cycleOf(20, 14).cycleOf(19, 14).cycleOf(3, 0); },
         {"Овуляция по температуре позже 18-го дня цикла: цикл 1 — 20-й день, цикл 2 — 19-й "
          "день (отмечается, если так в 2 из 3 последних циклов с подъёмом)."}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Diary d;
        d.in.cycleLength = 28;
        c.diary(d);
        const DoctorReport r = d.report();
        EXPECT_EQ(r.facts, c.facts);
        EXPECT_EQ(r.factsTitle, QStringLiteral("На что обратить внимание"));
        EXPECT_TRUE(r.closing.contains(QStringLiteral("не диагноз")));
    }
}

TEST(DoctorReport, NamesAndRefusals) {
    Diary d;
    d.cycleOf(3, 0);
    d.in.profileName = QStringLiteral("a/b");
    d.in.displayName = QStringLiteral("  ");
    EXPECT_EQ(d.report().fileName, QStringLiteral("a_b 01.01.2007-03.01.2007.pdf"));
    EXPECT_EQ(d.report().summary[0], QStringLiteral("Имя: a/b"));
    d.in.displayName = QStringLiteral(" Анна ");
    EXPECT_EQ(d.report().summary[0], QStringLiteral("Имя: Анна"));
    EXPECT_EQ(d.report().footer(2, 5), QStringLiteral("Анна, отчёт от 28.11.2007 · стр. 2 из 5"));

    EXPECT_THROW(Diary().report(), Refused);
    Diary charted;
    charted.cycleOf(8, 0);
    charted.in.diary[1].temperature = QStringLiteral("36.6");
    EXPECT_THROW(charted.report(), ConversionError);
}

TEST(DoctorReport, HundredthsRoundHalfUpInDecimal) {
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {36.445, "36,45"}, {36.5, "36,50"}, {0.5, "0,50"},   {-0.05, "-0,05"},
        {-0.004, "0,00"},  {0.995, "1,00"}, {36.0, "36,00"}, {36.4461538, "36,45"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(hundredthsText(c.value), QString::fromUtf8(c.text)) << c.value;
}

TEST(DoctorReport, TheDoubleCheckColumnsWhenSheObservedMore) {
    Diary d;
    d.cycleOf(14, 14).cycleOf(14, 14).cycleOf(3, 0);
    d.in.cycleLength = 28;
    // Cycle 2: the rise confirmed on day 17, the mucus peak on day 13 confirmed on day 16; days 1
    // to 5 infertile after the rise of cycle 1 on day 15.
    d.mucus(2, 8, QStringLiteral("∅ ∅ f S S+ S+ S f ∅ ∅"));
    d.on(2, 9).intimacy = true;
    d.on(2, 20).intimacy = true;
    const DoctorReport r = d.report();

    EXPECT_EQ(r.tableHeader.size(), 12) << "the first table as it was";
    EXPECT_EQ(r.doubleCheckHeader,
              (QStringList{"Цикл", "Начало фертильной фазы", "Пик слизи (P)", "P+3",
                           "Конец фертильной фазы", "Близость в фертильные дни"}));
    EXPECT_EQ(r.doubleCheckTable,
              (QList<QStringList>{
                  // Without her mucus, cycle 1's fertile days are the calendar estimate's.
                  {"1", "07.01.2007", "—", "—", "не определён: слизь не отмечена", "—"},
                  {"2", "03.02.2007", "10.02.2007", "13.02.2007",
                   "14.02.2007 вечером, по температуре", "06.02"},
                  {"3", "03.03.2007", "—", "—",
                   "не определён: подъёма температуры пока нет; слизь не отмечена", "—"}}));
    // Both charts have the strip's rows, so that they look alike; cycle 2's marks are at its days.
    ASSERT_EQ(r.charts.size(), 2) << "cycle 3 is too short to draw";
    for (const DoctorChart& chart : r.charts)
        EXPECT_EQ(chart.data.strip.rows,
                  (QList<StripRow>{StripRow::Mucus, StripRow::Peak, StripRow::Intimacy}));
    const ObservationStrip& strip = r.charts[1].data.strip;
    ASSERT_EQ(strip.days.size(), 11);
    EXPECT_EQ(strip.days[0].x, 8);
    EXPECT_EQ(strip.days[5].peak, QStringLiteral("P"));
    EXPECT_EQ(strip.days[5].x, 13);
    EXPECT_EQ(strip.bands, (QList<FertileBand>{{5.5, 17.5}}));
    EXPECT_TRUE(r.chartLegend.contains(QStringLiteral("P — пик слизи")));
    EXPECT_TRUE(r.tableNotes.join(' ').contains(QStringLiteral("P+3 — третье из них")));

    // Nothing observed in the cycles chosen: the report as it was without observations. The
    // last finished cycle is the short one, once a new one begins.
    d.cycleOf(3, 0);
    d.in.lastCycles = 1;
    const DoctorReport last = d.report();
    const DoctorReport plain = Diary().cycleOf(3, 0).report();
    EXPECT_TRUE(last.doubleCheckTable.isEmpty());
    EXPECT_EQ(last.tableNotes, plain.tableNotes);
    EXPECT_EQ(last.chartLegend, plain.chartLegend);
}

TEST(DoctorReport, FactsCompareHerOtherSignsWithTheTemperature) {
    // Two cycles of 28 days whose ovulation by temperature is on day 14 (14.01.2007 and
    // 11.02.2007), and a running one without a rise.
    const QString nothing =
        QStringLiteral("По этим порогам в выбранных циклах ничего не отмечено.");
    const QString threshold = QStringLiteral(" (отмечается, если между ними больше 3 дней).");
    const struct {
        const char* name;
        std::function<void(Diary&)> observe;
        QStringList facts;
    } cases[] = {
        {"a positive test four days early",
         [](Diary& d) { d.on(2, 10).ovulationTest = OvulationTest::Positive; },
         {"Цикл 2 (29.01.2007 – 25.02.2007): первый положительный тест на овуляцию 07.02.2007, "
          "на 4 дня раньше овуляции по температуре 11.02.2007" +
          threshold}},
        {"three days late is near enough",
         [](Diary& d) { d.on(2, 17).ovulationTest = OvulationTest::Positive; },
         {nothing}},
        {"only the first positive test counts",
         [](Diary& d) {
             d.on(1, 5).ovulationTest = OvulationTest::Negative;
             d.on(1, 13).ovulationTest = OvulationTest::Positive;
             d.on(1, 20).ovulationTest = OvulationTest::Positive;
         },
         {nothing}},
        {"a first positive test far off, a later one near",
         [](Diary& d) {
             d.on(1, 5).ovulationTest = OvulationTest::Positive;
             d.on(1, 14).ovulationTest = OvulationTest::Positive;
         },
         {"Цикл 1 (01.01.2007 – 28.01.2007): первый положительный тест на овуляцию 05.01.2007, "
          "на 9 дней раньше овуляции по температуре 14.01.2007" +
          threshold}},
        {"no rise, nothing to compare with",
         [](Diary& d) { d.on(3, 2).ovulationTest = OvulationTest::Positive; },
         {nothing}},
        {"the mucus peak five days early",
         [](Diary& d) { d.mucus(1, 8, QStringLiteral("f S+ t t t")); },
         {"Цикл 1 (01.01.2007 – 28.01.2007): пик слизи 09.01.2007, на 5 дней раньше овуляции по "
          "температуре 14.01.2007" +
          threshold}},
        {"the mucus peak four days late, and a test",
         [](Diary& d) {
             d.mucus(2, 17, QStringLiteral("f S+ t t t"));
             d.on(2, 19).ovulationTest = OvulationTest::Positive;
         },
         {"Цикл 2 (29.01.2007 – 25.02.2007): первый положительный тест на овуляцию 16.02.2007, "
          "на 5 дней позже овуляции по температуре 11.02.2007" +
              threshold,
          "Цикл 2 (29.01.2007 – 25.02.2007): пик слизи 15.02.2007, на 4 дня позже овуляции по "
          "температуре 11.02.2007" +
              threshold}},
        {"a peak not confirmed",
         [](Diary& d) { d.mucus(1, 8, QStringLiteral("f S+ t t")); },
         {nothing}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Diary d;
        d.in.cycleLength = 28;
        d.cycleOf(14, 14).cycleOf(14, 14).cycleOf(3, 0);
        c.observe(d);
        EXPECT_EQ(d.report().facts, c.facts);
    }

    // After the rule's own facts, before the deviations.
    Diary d;
    d.in.cycleLength = 28;
    d.cycleOf(18, 10).cycleOf(3, 0);
    d.on(1, 5).ovulationTest = OvulationTest::Positive;
    const QStringList facts = d.report().facts;
    ASSERT_EQ(facts.size(), 3);
    EXPECT_TRUE(facts[0].contains(QStringLiteral("высокая фаза длилась 10 дней")));
    EXPECT_TRUE(facts[1].contains(QStringLiteral("первый положительный тест на овуляцию")));
    EXPECT_TRUE(facts[2].contains(QStringLiteral("отклонение 1 — низкая вторая фаза")));
}
