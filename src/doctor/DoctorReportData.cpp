/*
 * Builds the doctor's report from the diary. It takes her cycles from the results' analysis and
 * drops those without a measurement, then cuts out the period the input asks for. From that period
 * it fills the summary, the cycle table, the double-check table when she observed anything, one
 * chart per cycle and the list of facts. doctorPeriods offers the periods to choose from, and
 * doctorReport reads the choice back as lastCycles and withRunning. figuresOf reruns the results'
 * preparation on each cycle's rows. The phase means and deviation checks it yields feed both the
 * table row and the deviation facts. The charts' temperature scale and strip rows are settled only
 * after every chart is built, so all charts share them.
 */
#include "doctor/DoctorReportData.h"

#include "platform/Conversions.h"
#include "platform/Errors.h"
#include "results/CycleAnalysis.h"
#include "results/CycleTables.h"
#include "results/DeviationChecks.h"
#include "results/DoubleCheckTable.h"
#include "results/ObservationStrip.h"
#include "results/ShiftRule.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

namespace luneta {

namespace {

// Fills every cell that has no value, in the cycle table and in the double-check table alike.
const QString kDash = QStringLiteral("—");
// The colour of the numbered note marks drawn over a chart's curve.
constexpr std::uint32_t kNoteColour = 0x404040;
// The days of the second phase, as the analysis counts them.
constexpr int kSecondPhase = 14;

// Hands countText the three forms of the word for "cycle", for it to choose among by n.
QString cyclesText(int n) {
    return countText(n, QStringLiteral("цикл"), QStringLiteral("цикла"), QStringLiteral("циклов"));
}

// Of 3, 6 or 12 cycles.
QString lastCyclesText(int n) {
    // Lower-case, for use inside the summary's period line; doctorPeriods writes its own
    // capitalised form.
    return QStringLiteral("последние ") + cyclesText(n);
}

// A worked case: 36,445 stored as 36,44499999… becomes 36445000000 after the 1e9 rounding, then
// 3644,5 after dividing by 1e7, and lround takes it to 3645. lround rounds halves away from zero,
// so negative values mirror positive ones.
long hundredthsOf(double value) {
    // Rounded at 9 decimals first, so that 36,445 computed as 36,44499… still rounds up.
    return std::lround(std::round(value * 1e9) / 1e7);
}

// Hundredths of a degree as text.
QString hundredthsTextOf(long h) {
    // The sign is taken off first and printed once, because C++ division truncates toward zero.
    // With h = -5, plain -5 / 100 is 0 and -5 % 100 is -5, which would print as "0,-5". Here h =
    // -5 gives "-0,05", and h = 3645 gives "36,45".
    const long whole = std::labs(h) / 100;
    const long rest = std::labs(h) % 100;
    return (h < 0 ? QStringLiteral("-") : QString()) + QString::number(whole) + QLatin1Char(',') +
           QStringLiteral("%1").arg(rest, 2, 10, QLatin1Char('0'));
}

// The four deviation checks of the analysis, by name and by when each holds.
const QString kDeviationNames[] = {
    QStringLiteral("низкая вторая фаза"),
    QStringLiteral("подъём во время менструации"),
    QStringLiteral("уровень второй фазы не отличается от первой"),
    QStringLiteral("ровная кривая"),
};
// Kept in the same order as kDeviationNames, and both are indexed by k against the positions of
// deviationsFound's array. All three must stay four long, because the loops over k < 4 read them
// unchecked.
const QString kDeviationConditions[] = {
    QStringLiteral("средняя второй фазы выше средней первой меньше чем на 0,4 °C, и у кривой есть "
                   "размах"),
    QStringLiteral("сумма изменений температуры за 1–4-й дни цикла больше нуля, и у кривой есть "
                   "размах"),
    QStringLiteral("средние фаз отличаются не больше чем на 0,1 °C, и у кривой есть размах"),
    QStringLiteral("и максимум, и минимум цикла отличаются от его средней меньше чем на 0,2 °C"),
};

// The first and last rows are both counted. The result is what the table subtracts from
// calendarDays to get the days without a record.
int rowsOf(const ShiftCycle& c) {
    return c.lastRow - c.firstRow + 1;
}

// The statistics the deviation checks read, as the results' analysis computes them, or nothing
// for a cycle it does not analyse. The cycle is prepared with the rows before it back to the last
// unmarked one, from which the first days' change is counted.
std::optional<CycleFigures> figuresOf(const QList<DiaryEntry>& diary, const ShiftCycle& c,
                                      int cycleLength, CycleTable& tables) {
    // A cycle with no calendar ovulation row gets no figures, so its four analysis cells stay
    // dashes and it gives no deviation facts.
    if (c.calendarRow < 0)
        return std::nullopt;
    // Starts one row before the cycle and steps back over disturbed rows. For example, with
    // firstRow 40 and rows 39 and 38 disturbed but 37 not, from ends at 37. At firstRow 0 it stays
    // 0, and row 0 is used even if disturbed.
    int from = std::max(0, c.firstRow - 1);
    while (from > 0 && diary[from].disturbed)
        --from;
    // count is filled by prepareResults and handed to cycleFigures together with the same tables.
    int count = 0;
    // doctorReport passes one tables object for every cycle, so each cycle's figures are read from
    // it before the next cycle is prepared.
    try {
        // The slice runs from the chosen start row through the cycle's last row, so it includes
        // the rows before the cycle taken in above. A false return means no figures.
        if (!prepareResults(diary.mid(from, c.lastRow - from + 1), cycleLength, tables, count))
            return std::nullopt;
    } catch (const Refused&) {
        // Longer than the results' tables: the results do not analyse it either.
        return std::nullopt;
    }
    return cycleFigures(tables, count);
}

// The smallest number of rows of a cycle the whole-period view analyses.
int shortestAnalysed(int cycleLength) {
    // Starts at 15 rows, one more than the second phase, and grows until periodOvulationDay gives
    // a nonzero day. The result is printed into the second table note, so the note follows the
    // cycle length in the settings.
    int n = kSecondPhase + 1;
    while (periodOvulationDay(n, cycleLength) == 0)
        ++n;
    return n;
}

// The cell has four lines for a confirmed rise: the ovulation date, its cycle day, the rule's name
// and the date of the confirming row. Other states give a single line.
QString temperatureEstimate(const ShiftCycle& c, const QList<DiaryEntry>& diary) {
    switch (c.state) {
    case ShiftState::Confirmed:
        return dateText(c.ovulation) + QStringLiteral("\nдень цикла ") +
               QString::number(c.ovulationCycleDay()) + QLatin1Char('\n') + ruleName(c.rule) +
               QStringLiteral("\nподтверждена ") + diary[c.confirmationRow].date;
    case ShiftState::Pending:
        return QStringLiteral("ожидает подтверждения");
    case ShiftState::NoShift:
        break;
    }
    // Without a rise, a finished cycle reads "no rise found" and a running one "no rise yet".
    return c.finished ? QStringLiteral("подъём не найден") : QStringLiteral("подъёма пока нет");
}

// Builds the twelve cells in the order of report.tableHeader: eight from the cycle itself and four
// from its figures. A change to either list must be made in both.
QStringList tableRow(const ShiftCycle& c, const QList<DiaryEntry>& diary,
                     const std::optional<CycleFigures>& figures) {
    const bool confirmed = c.state == ShiftState::Confirmed;
    const int rows = rowsOf(c);
    QString period = QString::number(c.number) + QLatin1Char('\n') + diary[c.firstRow].date +
                     QStringLiteral(" –\n") + diary[c.lastRow].date;
    // A running cycle is marked as not finished under its dates.
    if (!c.finished)
        period += QStringLiteral("\nне завершён");
    QString measured = QString::number(rows);
    // The count of disturbed measurements goes under the measurement count only when there are
    // some.
    if (!c.disturbedRows.isEmpty())
        measured += QStringLiteral("\nнарушено: ") + QString::number(c.disturbedRows.size());
    // The high phase is shown only for a confirmed rise. A running cycle adds "and continuing",
    // because its count is still growing.
    QString highPhase = kDash;
    if (confirmed)
        highPhase = QString::number(c.highPhaseDays) +
                    (c.finished ? QString() : QStringLiteral("\nи идёт"));
    // The phase means, their difference and the checks that held.
    QStringList analysis{kDash, kDash, kDash, kDash};
    if (figures) {
        QStringList held;
        const std::array<bool, 4> found = deviationsFound(*figures);
        // Checks are numbered from 1, as the notes and the deviation facts list them.
        for (int k = 0; k < 4; ++k)
            if (found[size_t(k)])
                held << QString::number(k + 1);
        // The difference of the means as printed, so that the row adds up for the reader.
        analysis = {hundredthsText(figures->m1), hundredthsText(figures->m2),
                    hundredthsTextOf(hundredthsOf(figures->m2) - hundredthsOf(figures->m1)),
                    held.isEmpty() ? QStringLiteral("нет") : held.join(QStringLiteral(", "))};
    }
    // The days without a record are clamped at zero, in case calendarDays is ever smaller than the
    // row count.
    return QStringList{period,
                       QString::number(c.calendarDays),
                       measured,
                       QString::number(std::max(0, c.calendarDays - rows)),
                       c.calendarRow >= 0
                           ? diary[c.calendarRow].date + QStringLiteral("\nдень цикла ") +
                                 diary[c.calendarRow].cycleDay
                           : kDash,
                       temperatureEstimate(c, diary),
                       confirmed ? degreesText(c.coverline) : kDash,
                       highPhase} +
           analysis;
}

// The second note takes its minimum from shortestAnalysed. The three notes on the double check are
// added only when that table is in the report.
QStringList tableNotes(int cycleLength, bool doubleChecked) {
    QStringList notes{
        QStringLiteral("Длина — календарные дни от первой до последней даты цикла, из них дни "
                       "без записи в дневнике не измерены; «нарушено» — измерения с такой отметкой "
                       "(болезнь, поздний сон и т. п.)."),
        QStringLiteral("Овуляция по календарю — за 14 измерений до конца цикла. Средние фаз и "
                       "проверки — для циклов, в которых не меньше %1 измерений (длительность "
                       "цикла из настроек минус 4, но не меньше 15): первая фаза — до дня "
                       "овуляции по календарю включительно, вторая — последние 14 измерений; "
                       "разница — вторая минус первая. Измерения с отметкой «нарушено» в средние и "
                       "проверки не входят.")
            .arg(shortestAnalysed(cycleLength)),
        QStringLiteral("Овуляция по БТ (базальной температуре) — день перед первым высоким днём: "
                       "подъём "
                       "подтверждён, когда три измерения подряд выше линии покрытия (наибольшего "
                       "из шести измерений перед ними), а третье выше неё не меньше чем на "
                       "0,2 °C. Исключение 1: третье выше линии меньше чем на 0,2 °C, тогда "
                       "достаточно четвёртого выше линии. Исключение 2: одно из второго и "
                       "третьего не выше линии, тогда четвёртое должно быть выше неё не меньше "
                       "чем на 0,2 °C. Измерения с отметкой «нарушено» правило пропускает. "
                       "Высокая фаза — дни от первого высокого дня до конца цикла."),
        QStringLiteral("Отклонения — номера выполненных проверок:"),
    };
    // Lists each check as its number, name and condition, with semicolons after the first three
    // and a full stop after the last.
    for (int k = 0; k < 4; ++k)
        notes << QStringLiteral("%1 — %2: %3%4")
                     .arg(k + 1)
                     .arg(kDeviationNames[k], kDeviationConditions[k],
                          k < 3 ? QStringLiteral(";") : QStringLiteral("."));
    notes << QStringLiteral("Размах — максимум цикла выше его средней или минимум ниже неё больше "
                            "чем на 0,2 °C.");
    if (doubleChecked)
        notes << QStringLiteral("Пик слизи (P) — последний день лучшей за цикл слизи, не хуже "
                                "«влажно», за которым три наблюдения слизи хуже (день без "
                                "наблюдения не в счёт); P+3 — третье из них.")
              << QStringLiteral("Фертильная фаза начинается с первого дня слизи «влажно» или "
                                "лучше, но не позже дня после последнего бесплодного. Бесплодные "
                                "дни считаются по прежним циклам с подъёмом температуры: до 5-го "
                                "дня цикла или до самого раннего первого высокого дня минус 8, "
                                "если так раньше, а после 12 таких циклов — до этого дня минус 8; "
                                "без таких циклов бесплодных дней нет.")
              << QStringLiteral("Фертильная фаза кончается вечером позднего из двух "
                                "подтверждений: подъёма температуры и P+3; пока одного нет, конец "
                                "не определён. Близость в фертильные дни — отмеченные дни "
                                "близости в этой фазе; «не было» — близость была, но вне её.");
    return notes;
}

// The cycle's temperatures against its dates: a day without a row is a gap in the line and
// keeps its date under the axis.
DoctorChart chartOf(const ShiftCycle& c, const DoctorReportInput& in,
                    const QList<DoubleCheck>& checks) {
    DoctorChart chart;
    // The title gives the cycle's number, its first and last dates and its length in calendar
    // days.
    chart.title =
        QStringLiteral("Цикл %1: %2 – %3, %4")
            .arg(c.number)
            .arg(in.diary[c.firstRow].date, in.diary[c.lastRow].date, daysText(c.calendarDays));
    if (!c.finished)
        chart.title += QStringLiteral(", не завершён");
    ChartData& data = chart.data;

    // The rule's series place the rows one after another; they move to their dates below.
    QList<QDate> dates;
    // The lowest and highest temperatures of the cycle, seeded by its first row. They set the span
    // of the calendar ovulation line.
    double low = 0, high = 0;
    // At first x counts rows from 1. dates is filled in step with the rows, so dates[x - 1] is the
    // date of row x.
    for (int row = c.firstRow; row <= c.lastRow; ++row) {
        const double t = parseFloat(in.diary[row].temperature);
        low = row == c.firstRow ? t : std::min(low, t);
        high = row == c.firstRow ? t : std::max(high, t);
        dates << parseDate(in.diary[row].date);
        data.curve << ChartPoint{double(row - c.firstRow + 1), t, QString(), kBlue};
    }
    addShiftSeries(data, c);
    // Maps a row number to a day number from firstDate. If the third row is dated three days after
    // firstDate, x = 3 becomes 4. The cast truncates, so this only works for whole row numbers,
    // which all the series hold at this point.
    const auto position = [&](double x) {
        return double(c.firstDate.daysTo(dates[qsizetype(x) - 1]) + 1);
    };
    // Every series addShiftSeries filled is moved in place. The ovulation series is added
    // afterwards and is given dates directly.
    for (QList<ChartPoint>* series : {&data.curve, &data.coverline, &data.firstHigh, &data.hollow})
        for (ChartPoint& pt : *series)
            pt.x = position(pt.x);
    // A vertical line from the cycle's lowest to its highest temperature, drawn at the date of the
    // calendar ovulation row.
    if (c.calendarRow >= 0) {
        const double x = position(c.calendarRow - c.firstRow + 1);
        data.ovulation << ChartPoint{x, low, QString(), chart::kOvulationColour}
                       << ChartPoint{x, high, QString(), chart::kOvulationColour};
    }

    // Rebuilds the curve with a null point for each day between two rows. For rows dated the 5th
    // and the 8th, the 6th and 7th are added with y 0 and their date labels, and marked null so
    // the line breaks. The first row has no previous date, so nothing goes before it.
    QList<ChartPoint> curve;
    for (qsizetype i = 0; i < data.curve.size(); ++i) {
        ChartPoint pt = data.curve[i];
        for (QDate day = i > 0 ? dates[i - 1].addDays(1) : dates[i]; day < dates[i];
             day = day.addDays(1))
            curve << ChartPoint{double(c.firstDate.daysTo(day) + 1), 0,
                                day.toString(QStringLiteral("dd.MM")), kBlue, true};
        // Each measured point is labelled with its date, as the gap points are.
        pt.label = dates[i].toString(QStringLiteral("dd.MM"));
        curve << pt;
        // Notes are looked up by diary row, and a blank note adds nothing. Note numbers come from
        // the chart's own list, so they restart at 1 on each chart.
        const QString note = in.notes.value(c.firstRow + int(i)).trimmed();
        if (!note.isEmpty()) {
            const int number = int(chart.notes.size()) + 1;
            data.notes << ChartPoint{pt.x, pt.y, QString::number(number), kNoteColour};
            chart.notes << QStringLiteral("%1 — %2: %3")
                               .arg(number)
                               .arg(in.diary[c.firstRow + int(i)].date, note);
        }
    }
    data.curve = curve;

    // Each point's x is turned back into a date, gap days included, so the observation strip
    // covers every calendar day of the cycle.
    QList<ChartDay> days;
    for (const ChartPoint& pt : data.curve)
        days << ChartDay{pt.x, c.firstDate.addDays(qint64(pt.x) - 1)};
    data.strip = observationStrip(days, in.observations, checks);
    return chart;
}

// Hints refer to cycles by number, not by position. Gives null when no cycle has that number.
const ShiftCycle* numbered(const QList<ShiftCycle>& cycles, int number) {
    for (const ShiftCycle& c : cycles)
        if (c.number == number)
            return &c;
    return nullptr;
}

// "цикл 2 — 10-й день, цикл 3 — 11-й день": the recent cycles with a rise whose ovulation day
// lies outside, as the hint counts them.
template <typename Outside>
QString ovulationDays(const QList<ShiftCycle>& cycles, Outside outside) {
    // Walks back from the newest cycle, keeping up to hint::kRecentCycles confirmed ones. Each is
    // put at the front, so the list stays in diary order.
    QList<const ShiftCycle*> recent;
    for (auto c = cycles.crbegin(); c != cycles.crend() && recent.size() < hint::kRecentCycles; ++c)
        if (c->state == ShiftState::Confirmed)
            recent.prepend(&*c);
    // Only those recent cycles whose ovulation day the predicate calls outside are listed, joined
    // by commas.
    QStringList days;
    for (const ShiftCycle* c : recent)
        if (outside(c->ovulationCycleDay()))
            days
                << QStringLiteral("цикл %1 — %2-й день").arg(c->number).arg(c->ovulationCycleDay());
    return days.join(QStringLiteral(", "));
}

// "на 4 дня раньше", "на 5 дней позже"
QString apartText(int days) {
    // The sign picks the word, negative for earlier and positive for later, and the day count is
    // printed without its sign.
    return QStringLiteral("на ") + daysText(std::abs(days)) +
           (days < 0 ? QStringLiteral(" раньше") : QStringLiteral(" позже"));
}

// Her other signs against the ovulation estimate by temperature, cycle by cycle.
QStringList signFacts(const QList<ShiftCycle>& cycles, const QList<DiaryEntry>& diary,
                      const QList<DoubleCheck>& checks, const ObservationsByDate& days) {
    // checks[i] must belong to cycles[i]. doctorReport slices both with the same bounds to keep
    // them in step.
    QStringList facts;
    const QString threshold =
        QStringLiteral(" (отмечается, если между ними больше %1 дней).").arg(doctor::kSignsApart);
    for (qsizetype i = 0; i < cycles.size(); ++i) {
        const ShiftCycle& s = cycles[i];
        const DoubleCheck& c = checks[i];
        // Without a confirmed rise there is no temperature ovulation to compare the other signs
        // against.
        if (s.state != ShiftState::Confirmed)
            continue;
        const QString cycle = QStringLiteral("Цикл %1 (%2 – %3): ")
                                  .arg(s.number)
                                  .arg(diary[s.firstRow].date, diary[s.lastRow].date);
        const QString ovulation =
            QStringLiteral(" овуляции по температуре ") + dateText(s.ovulation);
        // Covers the double check's days from firstDay through lastDay. An invalid lastDay leaves
        // the range open to the last recorded day.
        for (auto it = days.lowerBound(c.firstDay);
             it != days.cend() && (!c.lastDay.isValid() || it.key() <= c.lastDay); ++it) {
            if (it->ovulationTest != OvulationTest::Positive)
                continue;
            const int apart = int(s.ovulation.daysTo(it.key()));
            if (std::abs(apart) > doctor::kSignsApart)
                facts << cycle + QStringLiteral("первый положительный тест на овуляцию ") +
                             dateText(it.key()) + QStringLiteral(", ") + apartText(apart) +
                             ovulation + threshold;
            // Only the first positive test of the cycle is compared, whether or not it was
            // reported.
            break;
        }
        // A mucus peak counts only when it is confirmed, and it is reported only when it lies more
        // than kSignsApart days from the ovulation.
        if (c.mucus == MucusPeak::Confirmed) {
            const int apart = int(s.ovulation.daysTo(c.peak));
            if (std::abs(apart) > doctor::kSignsApart)
                facts << cycle + QStringLiteral("пик слизи ") + dateText(c.peak) +
                             QStringLiteral(", ") + apartText(apart) + ovulation + threshold;
        }
    }
    return facts;
}

// Turns each of shiftHints's hints into a sentence stating its threshold. A hint whose cycle
// number is not among these cycles is skipped.
QStringList factsOf(const QList<ShiftCycle>& cycles, const QList<DiaryEntry>& diary) {
    QStringList facts;
    for (const ShiftHint& h : shiftHints(cycles)) {
        const ShiftCycle* c = numbered(cycles, h.cycle);
        if (!c)
            continue;
        const QString dates =
            diary[c->firstRow].date + QStringLiteral(" – ") + diary[c->lastRow].date;
        switch (h.kind) {
        case HintKind::NoShift:
            facts << QStringLiteral("Цикл %1 (%2) завершён, а подъём температуры не найден: "
                                    "овуляция по температуре не подтверждена (отмечается для "
                                    "завершённого цикла, в котором не меньше %3 измерений).")
                         .arg(c->number)
                         .arg(dates)
                         .arg(hint::kNoShiftMeasurements);
            break;
        case HintKind::ShortHighPhase:
            facts << QStringLiteral("Цикл %1 (%2): высокая фаза длилась %3 (отмечается, если она "
                                    "длится %4 или меньше).")
                         .arg(c->number)
                         .arg(dates, daysText(c->highPhaseDays), daysText(hint::kShortHighPhase));
            break;
        case HintKind::LongHighPhase:
            facts << QStringLiteral("Цикл %1 (%2) не завершён: температура выше линии покрытия "
                                    "уже %3, новый цикл не начался (отмечается, если дольше "
                                    "%4).")
                         .arg(c->number)
                         .arg(dates, daysText(c->highPhaseDays), daysText(hint::kLongHighPhase));
            break;
        // The early and late hints name the recent cycles that meet the threshold, rather than the
        // hint's own cycle.
        case HintKind::EarlyOvulation:
            facts << QStringLiteral("Овуляция по температуре раньше %1-го дня цикла: %2 "
                                    "(отмечается, если так в %3 из %4 последних циклов с "
                                    "подъёмом).")
                         .arg(hint::kEarlyOvulationDay)
                         .arg(ovulationDays(cycles,
                                            [](int day) { return day < hint::kEarlyOvulationDay; }))
                         .arg(hint::kRepeated)
                         .arg(hint::kRecentCycles);
            break;
        case HintKind::LateOvulation:
            facts << QStringLiteral("Овуляция по температуре позже %1-го дня цикла: %2 "
                                    "(отмечается, если так в %3 из %4 последних циклов с "
                                    "подъёмом).")
                         .arg(hint::kLateOvulationDay)
                         .arg(ovulationDays(cycles,
                                            [](int day) { return day > hint::kLateOvulationDay; }))
                         .arg(hint::kRepeated)
                         .arg(hint::kRecentCycles);
            break;
        }
    }
    return facts;
}

// Each deviation check that held, cycle by cycle: the table's column gives only their numbers.
QStringList deviationFacts(const QList<ShiftCycle>& cycles, const QList<DiaryEntry>& diary,
                           const QList<std::optional<CycleFigures>>& figures) {
    // figures[i] belongs to cycles[i], as doctorReport builds both in one loop. Cycles without
    // figures give no facts.
    QStringList facts;
    for (qsizetype i = 0; i < cycles.size(); ++i) {
        if (!figures[i])
            continue;
        const ShiftCycle& c = cycles[i];
        const std::array<bool, 4> found = deviationsFound(*figures[i]);
        for (int k = 0; k < 4; ++k)
            if (found[size_t(k)])
                facts << QStringLiteral("Цикл %1 (%2 – %3): отклонение %4 — %5 (отмечается, если "
                                        "%6).")
                             .arg(c.number)
                             .arg(diary[c.firstRow].date, diary[c.lastRow].date)
                             .arg(k + 1)
                             .arg(kDeviationNames[k], kDeviationConditions[k]);
    }
    return facts;
}

// Whether she observed anything from `from` on.
bool anyObservation(const ObservationsByDate& days, QDate from) {
    // lowerBound finds the first date on or after from. Any day from there on with any observation
    // set makes this true.
    return std::any_of(days.lowerBound(from), days.cend(),
                       [](const DayObservations& day) { return !day.isEmpty(); });
}

// A name fit for a file: no folder separators.
QString fileNamePart(QString text) {
    // Both separators become underscores, so "a/b" gives "a_b".
    for (const QChar c : {QLatin1Char('/'), QLatin1Char('\\')})
        text.replace(c, QLatin1Char('_'));
    return text;
}

} // namespace

QList<DoctorPeriod> doctorPeriods(const QList<ShiftCycle>& cycles) {
    // There is always an "all cycles" entry with n 0. A last-n entry needs at least n finished
    // cycles and more than n cycles in all, so that it differs from "all". With five cycles and
    // the last one running, there are four finished. That case gives "last 3" and "last 3 and
    // current", but not "last 6".
    const qsizetype all = cycles.size();
    const bool running = all > 0 && !cycles.back().finished;
    const qsizetype finished = all - (running ? 1 : 0);
    QList<DoctorPeriod> periods{{0, QStringLiteral("Все циклы (%1)").arg(all)}};
    for (const int n : {3, 6, 12}) {
        if (finished >= n && all > n)
            periods << DoctorPeriod{n, QStringLiteral("Последние ") + cyclesText(n)};
        if (n == 3 && running && finished > n)
            periods << DoctorPeriod{n, QStringLiteral("Последние 3 цикла и текущий"), true};
    }
    return periods;
}

// The rounding and text the cycle table uses, for callers outside this file.
QString hundredthsText(double value) {
    return hundredthsTextOf(hundredthsOf(value));
}

QString DoctorReport::footer(int page, int pages) const {
    // Each page's footer: her name, the report date and "page X of Y".
    return footerName + QStringLiteral(" · стр. %1 из %2").arg(page).arg(pages);
}

namespace {

// Her cycles, less those without a measurement.
HerCycles measuredCycles(const DoctorReportInput& in) {
    // shifts, checks and fertile.cycles are parallel lists, so a cycle is removed from all three
    // at the same index. Walking backwards keeps the unvisited indices in place as items are
    // removed.
    HerCycles her = herCycles(in.diary, in.observations, in.cycleLength, in.startDates, in.madeOn);
    for (qsizetype i = her.shifts.size() - 1; i >= 0; --i)
        if (!her.shifts[i].measured()) {
            her.shifts.removeAt(i);
            her.checks.removeAt(i);
            her.fertile.cycles.removeAt(i);
        }
    return her;
}

} // namespace

QList<ShiftCycle> doctorCycles(const DoctorReportInput& in) {
    // The same measured cycles the report is built from, so a caller's counts match the report's.
    return measuredCycles(in).shifts;
}

DoctorReport doctorReport(const DoctorReportInput& in) {
    const HerCycles her = measuredCycles(in);
    const QList<ShiftCycle>& all = her.shifts;
    // A diary with no measured cycle gives no report and throws Refused.
    if (all.isEmpty())
        throw Refused(
            QStringLiteral("В дневнике нет измерений: отчёт для врача составить не из чего."));
    // The last cycles are finished ones: a running cycle of a few days is no cycle to compare.
    const qsizetype finished = all.size() - (all.back().finished ? 0 : 1);
    // lastCycles 0 means every cycle. Otherwise the period ends at the last finished cycle, or
    // includes the running one too with withRunning. With eight cycles, the last running, and
    // lastCycles 3, finished is 7, so indices 4 to 6 are used, or 4 to 7 with withRunning.
    qsizetype from = 0, to = all.size();
    if (in.lastCycles > 0) {
        from = std::max<qsizetype>(0, finished - in.lastCycles);
        to = in.withRunning ? all.size() : finished;
    }
    // This happens when only a running cycle exists and a last-n period was asked for: finished is
    // 0, so from and to are both 0.
    if (from == to)
        throw Refused(QStringLiteral("В дневнике нет завершённых циклов: составьте отчёт для "
                                     "врача за все циклы."));
    const QList<ShiftCycle> cycles = all.mid(from, to - from);
    const ShiftCycle& first = cycles.front();
    const ShiftCycle& last = cycles.back();
    const QString firstDate = in.diary[first.firstRow].date;
    const QString lastDate = in.diary[last.lastRow].date;
    // The display name is used when it is not blank, and the profile name otherwise.
    const QString name =
        in.displayName.trimmed().isEmpty() ? in.profileName : in.displayName.trimmed();

    DoctorReport report;
    // The file name always uses the profile name, with folder separators replaced, followed by the
    // period's first and last dates.
    report.fileName = fileNamePart(in.profileName) + QLatin1Char(' ') + firstDate +
                      QLatin1Char('-') + lastDate + QStringLiteral(".pdf");
    report.title = QStringLiteral("Дневник базальной температуры: отчёт для врача");
    report.footerName = name + QStringLiteral(", отчёт от ") + dateText(in.madeOn);

    // Totals over the chosen cycles only, for the summary line.
    int rows = 0, missing = 0, disturbed = 0;
    for (const ShiftCycle& c : cycles) {
        rows += rowsOf(c);
        missing += std::max(0, c.calendarDays - rowsOf(c));
        disturbed += int(c.disturbedRows.size());
    }
    // When the slice is the whole diary, the period line says "all cycles". Otherwise it counts
    // the finished cycles in the slice, adds "and current" when the running one is included, and
    // gives the total.
    report.summary = {
        QStringLiteral("Имя: ") + name,
        QStringLiteral("Период: ") + firstDate + QStringLiteral(" – ") + lastDate +
            (cycles.size() == all.size()
                 ? QStringLiteral(", все циклы дневника")
                 : QStringLiteral(", ") + lastCyclesText(int(std::min(to, finished) - from)) +
                       (to > finished ? QStringLiteral(" и текущий") : QString()) +
                       QStringLiteral(" из ") + QString::number(all.size())),
        QStringLiteral("Длительность цикла в настройках: ") + daysText(in.cycleLength),
        QStringLiteral("Циклов: %1; измерений: %2; дней без записи: %3; с отметкой «нарушено»: %4")
            .arg(cycles.size())
            .arg(rows)
            .arg(missing)
            .arg(disturbed),
        QStringLiteral("Отчёт составлен ") + dateText(in.madeOn),
    };

    // Must list the same twelve columns, in the same order, as tableRow builds.
    report.tableHeader = {
        QStringLiteral("Цикл"),
        QStringLiteral("Длина, дней"),
        QStringLiteral("Измерений"),
        QStringLiteral("Дней без записи"),
        QStringLiteral("Овуляция по календарю"),
        QStringLiteral("Овуляция по БТ"),
        QStringLiteral("Линия покрытия, °C"),
        QStringLiteral("Высокая фаза, дней"),
        QStringLiteral("Средняя 1-й фазы, °C"),
        QStringLiteral("Средняя 2-й фазы, °C"),
        QStringLiteral("Разница, °C"),
        QStringLiteral("Отклонения"),
    };
    // The start rule of the double check reads the cycles before those chosen.
    const QList<DoubleCheck>& allChecks = her.checks;
    // These are sliced with the same bounds as cycles. chartOf receives the whole allChecks list
    // instead.
    const QList<DoubleCheck> checks = allChecks.mid(from, cycles.size());
    const QList<CycleFertileDays> fertile = her.fertile.cycles.mid(from, cycles.size());
    CycleTable tables;
    QList<std::optional<CycleFigures>> figures;
    for (const ShiftCycle& c : cycles) {
        // One figures entry per cycle, in cycle order, read again later by deviationFacts.
        figures << figuresOf(in.diary, c, in.cycleLength, tables);
        report.table << tableRow(c, in.diary, figures.back());
    }
    // The double-check section appears only if she observed anything from the first chosen cycle's
    // first day on. checks is not empty, because the slice holds at least one cycle.
    const bool observed = anyObservation(in.observations, checks.front().firstDay);
    if (observed) {
        report.doubleCheckTitle = QStringLiteral("Двойная проверка: температура и слизь");
        report.doubleCheckHeader << QStringLiteral("Цикл");
        for (const QString& column : doubleCheckHeader())
            report.doubleCheckHeader << column.front().toUpper() + column.mid(1);
        for (qsizetype i = 0; i < cycles.size(); ++i) {
            QStringList row = doubleCheckRow(checks[i], fertile[i], in.observations);
            // Empty cells get the dash, as in the cycle table.
            for (QString& cell : row)
                if (cell.isEmpty())
                    cell = kDash;
            report.doubleCheckTable << QStringList{QString::number(cycles[i].number)} + row;
        }
    }
    report.tableNotes = tableNotes(in.cycleLength, observed);

    report.chartsTitle = QStringLiteral("Графики по циклам");
    report.chartLegend =
        QStringLiteral("Синяя линия — температура по датам, разрыв — день без измерения; "
                       "зелёный пунктир — линия покрытия; зелёная вертикаль — первый высокий "
                       "день; красный пунктир — овуляция по календарю; полый кружок — измерение с "
                       "отметкой «нарушено»; число над точкой — номер заметки под графиком.");
    // The scale starts at the fixed bounds and widens to take in every measured point. Null gap
    // points at y 0 are left out, or they would pull the scale to zero. Cycles shorter than
    // kShortestCharted get no chart.
    double low = doctor::kScaleLow, high = doctor::kScaleHigh;
    for (const ShiftCycle& c : cycles) {
        if (c.calendarDays < doctor::kShortestCharted)
            continue;
        report.charts << chartOf(c, in, allChecks);
        for (const ChartPoint& pt : report.charts.back().data.curve)
            if (!pt.null) {
                low = std::min(low, pt.y);
                high = std::max(high, pt.y);
            }
    }
    // Every chart has the strip's rows any of them has, so that they all look alike.
    QList<StripRow> stripRows;
    for (const DoctorChart& chart : report.charts)
        for (const StripRow row : chart.data.strip.rows)
            if (!stripRows.contains(row))
                stripRows << row;
    // Sorted so that every chart lists its strip rows in the same order.
    std::sort(stripRows.begin(), stripRows.end());
    for (DoctorChart& chart : report.charts) {
        chart.low = low;
        chart.high = high;
        chart.data.strip.rows = stripRows;
    }
    // The strip's legend is added only when some chart has a strip row.
    if (!stripRows.isEmpty())
        report.chartLegend +=
            QStringLiteral(" Под графиком: кровотечение (столбик по силе, точка — мажущее); "
                           "слизь: t — сухо, ∅ — ничего, f — влажно, S — густая, белая, S+ — "
                           "тягучая, прозрачная или скользко; P — пик слизи, 1–3 — дни после "
                           "него; + — положительный тест на овуляцию (ЛГ); ♥ — близость. "
                           "Розовая полоса — фертильная фаза, когда известны оба её конца.");

    report.factsTitle = QStringLiteral("На что обратить внимание");
    // Facts come in three groups, in this order: the shift hints, the other signs against the
    // temperature, then the deviation checks.
    report.facts = factsOf(cycles, in.diary) +
                   signFacts(cycles, in.diary, checks, in.observations) +
                   deviationFacts(cycles, in.diary, figures);
    // When nothing was reported, a single sentence says so, so the section is never empty.
    if (report.facts.isEmpty())
        report.facts << QStringLiteral("По этим порогам в выбранных циклах ничего не отмечено.");
    report.closing = QStringLiteral("Это дневник наблюдений, а не диагноз: выводы о здоровье "
                                    "делает врач.");
    return report;
}

} // namespace luneta
