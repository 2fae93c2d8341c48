/*
 * Applies a temperature-shift rule to the diary. Rows are first split into cycles by start dates,
 * by whole cycle lengths after the last start date, or by the cycle-day column. Within each cycle,
 * a measurement above the highest of the six before it becomes a candidate that decide confirms or
 * rejects. findShifts fills a ShiftCycle per cycle from the rule and from a calendar estimate.
 * shiftHints, the table and explanation texts, and the chart series functions all read those
 * ShiftCycle values.
 */
#include "results/ShiftRule.h"

#include "platform/Conversions.h"
#include "platform/Errors.h"
#include "results/CycleAnalysis.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <vector>

namespace luneta {

namespace {

// The rule compares each candidate against the six measurements before it.
constexpr int kLows = 6;
constexpr int kRiseOverCoverline = 2; // 0,2 °C

// A readable, unmarked temperature of one row in tenths of a degree, e.g. 36,6 as 366.
struct Measurement {
    int row;
    int tenths;
};

// The rule reads every row, so the usual forms are read here by hand, without allocating;
// anything else goes through the results' own readers.

std::optional<int> readTenths(const QString& text) {
    // Fast path for up to three whole digits and up to two decimals after a comma. A negative from
    // digitsAt, or any other form, sends the text to parseFloat.
    const QStringView t = QStringView(text).trimmed();
    const qsizetype comma = t.indexOf(u',');
    const QStringView whole = comma < 0 ? t : t.first(comma);
    const QStringView decimals = comma < 0 ? QStringView() : t.sliced(comma + 1);
    if (whole.size() >= 1 && whole.size() <= 3 && decimals.size() <= 2) {
        const int w = digitsAt(whole, 0, whole.size());
        const int d = digitsAt(decimals, 0, decimals.size());
        // Exactly in decimal: a second decimal rounds half up.
        if (w >= 0 && d >= 0)
            return w * 10 + (decimals.size() == 2 ? (d + 5) / 10 : d);
    }
    try {
        const double value = parseFloat(text);
        // The bound keeps value*10 well inside int before rounding; larger or unreadable values
        // become nullopt, and findShifts then skips that row.
        if (std::abs(value) < 1000)
            return int(std::lround(value * 10));
    } catch (const ConversionError&) {
    }
    return std::nullopt;
}

int readCycleDay(const QString& text) {
    const QStringView t = QStringView(text).trimmed();
    // Up to nine digits always fit an int. Anything else goes to parseInt, which may throw.
    const int day = t.size() >= 1 && t.size() <= 9 ? digitsAt(t, 0, t.size()) : -1;
    return day >= 0 ? day : parseInt(text);
}

// What became of the search over one cycle's measurements.
struct Search {
    ShiftState state = ShiftState::NoShift;
    // Also left at -1 after the search when no candidate stands.
    int first = -1; // index of F among the measurements
    int coverline = 0;
    ConfirmingRule rule = ConfirmingRule::Regular;
    int confirmation = -1;
};

enum class Outcome { Confirmed, Failed, Undecided };

// Decides the candidate at index f over coverline c.
Outcome decide(const std::vector<Measurement>& m, size_t f, int c, Search& s) {
    // Regular: the next two are above c and the second of them is at least 0,2 above. Example:
    // c=366 with 368, 367, 368 confirms at f+2.
    const auto above = [&](size_t i) { return m[i].tenths > c; };
    // Undecided while the two measurements after the candidate do not both exist yet.
    if (f + 2 >= m.size())
        return Outcome::Undecided;
    const bool second = above(f + 1);
    const bool third = above(f + 2);
    if (second && third && m[f + 2].tenths >= c + kRiseOverCoverline) {
        s.rule = ConfirmingRule::Regular;
        s.confirmation = int(f + 2);
        return Outcome::Confirmed;
    }
    // Both followers at or below the line reject the candidate outright.
    if (!second && !third)
        return Outcome::Failed;
    if (f + 3 >= m.size())
        return Outcome::Undecided;
    // Both above but the third too low: a fourth above the line will do. One of them at or
    // below it: that one is not counted, and the fourth must rise by the full step. The two
    // exceptions never combine.
    const bool confirmed =
        second && third ? above(f + 3) : m[f + 3].tenths >= c + kRiseOverCoverline;
    if (!confirmed)
        return Outcome::Failed;
    s.rule = second && third ? ConfirmingRule::Exception1 : ConfirmingRule::Exception2;
    s.confirmation = int(f + 3);
    return Outcome::Confirmed;
}

Search search(const std::vector<Measurement>& m, bool finished) {
    Search s;
    // Candidates start at index 6, the first with six earlier measurements. c is their maximum and
    // becomes the coverline.
    for (size_t f = kLows; f < m.size(); ++f) {
        int c = m[f - kLows].tenths;
        for (size_t i = f - kLows + 1; i < f; ++i)
            c = std::max(c, m[i].tenths);
        if (m[f].tenths <= c)
            continue;
        s.first = int(f);
        s.coverline = c;
        switch (decide(m, f, c, s)) {
        case Outcome::Confirmed:
            s.state = ShiftState::Confirmed;
            return s;
        case Outcome::Undecided:
            // No later candidate can be decided on fewer measurements.
            s.state = finished ? ShiftState::NoShift : ShiftState::Pending;
            if (finished)
                s.first = -1;
            return s;
        case Outcome::Failed:
            // A failed candidate moves the search on to the next index.
            break;
        }
    }
    // The loop ended without a confirmed or undecided candidate, so no first high is reported.
    s.first = -1;
    return s;
}

const QString kNotMeasured =
    QStringLiteral("подъём температуры не найден: температура не измерялась");
const QString kPresumed =
    QStringLiteral("начало цикла предположено по длине цикла — добавьте дату начала месячных");

void addSegment(QList<ChartPoint>& series, double x1, double y1, double x2, double y2,
                std::uint32_t colour) {
    // Two points draw the line, and a third copy of the end point carries the extra flag set.
    series << ChartPoint{x1, y1, QString(), colour} << ChartPoint{x2, y2, QString(), colour}
           << ChartPoint{x2, y2, QString(), colour, true};
}

// The chart shows diary rows `first` to `last` at positions 1, 2, and so on; a cycle's lines are
// cut to them.
void addCycleSeries(ChartData& chart, const ShiftCycle& cycle, int first, int last, double low,
                    double high) {
    // Maps a diary row to its chart position; row first maps to 1.
    const auto x = [first](int row) { return double(row + 1 - first); };
    if (cycle.state == ShiftState::Confirmed) {
        const double c = cycle.coverline / 10.0;
        // The coverline runs from the first of the six low measurements to the cycle's last row,
        // clipped to the shown rows.
        const int from = std::max(cycle.firstLowRow, first);
        const int to = std::min(cycle.lastRow, last);
        if (from <= to)
            addSegment(chart.coverline, x(from), c, x(to), c, chart::kCoverlineColour);
        if (cycle.firstHighRow >= first && cycle.firstHighRow <= last)
            addSegment(chart.firstHigh, x(cycle.firstHighRow), low, x(cycle.firstHighRow), high,
                       chart::kFirstHighColour);
    }
    for (const int row : cycle.disturbedRows) {
        const qsizetype i = qsizetype(x(row)) - 1;
        // A disturbed row becomes hollow only if the curve point at position x-1 really has that
        // x. This guards against a curve that does not hold one point per row.
        if (row >= first && row <= last && i < chart.curve.size() && chart.curve[i].x == x(row))
            chart.hollow << chart.curve[i];
    }
}

} // namespace

void addShiftSeries(ChartData& chart, const QList<ShiftCycle>& cycles, int firstRow, int lastRow) {
    // minmax_element would return end on an empty curve, which must not be dereferenced.
    if (chart.curve.isEmpty())
        return;
    const auto [low, high] =
        std::minmax_element(chart.curve.cbegin(), chart.curve.cend(),
                            [](const ChartPoint& a, const ChartPoint& b) { return a.y < b.y; });
    for (const ShiftCycle& cycle : cycles)
        addCycleSeries(chart, cycle, firstRow, lastRow, low->y, high->y);
}

QString daysText(int n) {
    return countText(n, QStringLiteral("день"), QStringLiteral("дня"), QStringLiteral("дней"));
}

QString measurementsText(int n) {
    return countText(n, QStringLiteral("измерение"), QStringLiteral("измерения"),
                     QStringLiteral("измерений"));
}

QString degreesText(int tenths) {
    // Example: 366 gives "36,6".
    return QString::number(tenths / 10) + QLatin1Char(',') + QString::number(tenths % 10);
}

QString ruleName(ConfirmingRule rule) {
    static const QString names[] = {QStringLiteral("основное правило"),
                                    QStringLiteral("исключение 1"), QStringLiteral("исключение 2")};
    // Indexed by the enum's order: Regular, Exception1, Exception2.
    return names[int(rule)];
}

std::optional<int> ShiftCycle::daysApart() const {
    if (!ovulation.isValid() || !calendarOvulation.isValid())
        return std::nullopt;
    // Positive when the temperature estimate is later than the calendar one.
    return int(calendarOvulation.daysTo(ovulation));
}

namespace {

// Where each cycle lies, before the rule reads it.
struct Bounds {
    // byStartDate, presumed and byColumn record how the cycle was found; findShifts reads them for
    // calendarDays, ownCycle and firstHighCycleDay.
    int from = 0; // rows from..to; to < from for a cycle without a row
    int to = -1;
    QDate dayOne;
    bool byStartDate = false;
    bool presumed = false;
    bool byColumn = false;
};

// Rows from..to (exclusive) split by the cycle-day column, each cycle's day 1 its first row's
// date less its cycle day less one, yet never among the rows before it.
void splitByColumn(QList<Bounds>& bounds, int from, int to, const std::vector<int>& cycleDays,
                   const std::function<QDate(int)>& date) {
    // Example: cycle days 5, 6, 7, 1, 2 split into rows from..from+2 and from+3..from+4.
    while (from < to) {
        int last = from;
        while (last + 1 < to && !beginsCycle(cycleDays[size_t(last)], cycleDays[size_t(last + 1)]))
            ++last;
        Bounds b{from, last, date(from), false, false, true};
        // Example: a first row with cycle day 5 puts day 1 four days before its date. A cycle day
        // of 0 or less leaves day 1 at the row's own date.
        b.dayOne = std::min(b.dayOne, b.dayOne.addDays(1 - cycleDays[size_t(from)]));
        if (!bounds.isEmpty())
            b.dayOne = std::max(b.dayOne, date(bounds.back().to).addDays(1));
        bounds << b;
        from = last + 1;
    }
}

QList<Bounds> cycleBounds(int n, const std::vector<int>& cycleDays,
                          const std::function<QDate(int)>& date, int cycleLength,
                          QList<QDate> starts) {
    QList<Bounds> bounds;
    // A by-value copy: invalid dates are removed, and the rest are sorted and deduplicated before
    // use.
    starts.removeIf([](const QDate& d) { return !d.isValid(); });
    std::sort(starts.begin(), starts.end());
    starts.erase(std::unique(starts.begin(), starts.end()), starts.end());
    if (starts.isEmpty()) {
        splitByColumn(bounds, 0, n, cycleDays, date);
        return bounds;
    }
    int row = 0;
    // Rows are read in order, so the split assumes dates rise down the diary. Rows before the
    // first start date are split by the cycle-day column.
    while (row < n && date(row) < starts.front())
        ++row;
    splitByColumn(bounds, 0, row, cycleDays, date);
    for (qsizetype i = 0; i < starts.size(); ++i) {
        const bool last = i + 1 == starts.size();
        // A start date whose cycle ends before the diary begins has nothing to show.
        if (!last && (n == 0 || starts[i + 1] <= date(0)))
            continue;
        Bounds b{row, row - 1, starts[i], true, false, false};
        // The last start date takes every remaining row; any other takes rows up to the next start
        // date.
        while (row < n && (last || date(row) < starts[i + 1]))
            b.to = row++;
        if (!last || cycleLength < 1) {
            bounds << b;
            continue;
        }
        // After the last start date the cycle-day rule rolls on by whole cycle lengths.
        const int lastPresumed =
            b.to >= b.from ? int(starts[i].daysTo(date(b.to)) / cycleLength) : 0;
        int r = b.from;
        for (int k = 0; k <= lastPresumed; ++k) {
            // Only k == 0 comes from a start date; the later ones are presumed.
            Bounds p{r, r - 1, starts[i].addDays(qint64(k) * cycleLength), k == 0, k > 0, false};
            const QDate next = p.dayOne.addDays(cycleLength);
            while (r <= b.to && (k == lastPresumed || date(r) < next))
                p.to = r++;
            // A presumed cycle she has no row in says nothing: the one before runs on.
            if (k == 0 || p.to >= p.from)
                bounds << p;
        }
    }
    return bounds;
}

} // namespace

QList<ShiftCycle> findShifts(const QList<DiaryEntry>& diary, int cycleLength,
                             const QList<QDate>& startDates) {
    const int n = int(diary.size());
    std::vector<int> cycleDays;
    cycleDays.reserve(size_t(n));
    for (const DiaryEntry& e : diary)
        cycleDays.push_back(readCycleDay(e.cycleDay));
    // Dates are read once each, and only those the split or the rule needs.
    std::vector<QDate> dates(static_cast<size_t>(n));
    // Lazy date cache: an invalid QDate marks a row not yet read. The lambda holds references to
    // diary and dates, so it must not outlive this call.
    const std::function<QDate(int)> date = [&diary, &dates](int row) {
        QDate& d = dates[size_t(row)];
        if (!d.isValid())
            d = parseDate(diary[row].date);
        return d;
    };
    const QList<Bounds> bounds = cycleBounds(n, cycleDays, date, cycleLength, startDates);

    QList<ShiftCycle> cycles;
    std::vector<Measurement> m;
    for (qsizetype i = 0; i < bounds.size(); ++i) {
        const Bounds& b = bounds[i];
        const int from = b.from;
        const int to = b.to;
        ShiftCycle cycle;
        cycle.number = int(cycles.size()) + 1;
        cycle.firstRow = from;
        cycle.lastRow = to;
        cycle.dayOne = b.dayOne;
        cycle.firstDate = to >= from ? date(from) : b.dayOne;
        cycle.presumed = b.presumed;
        cycle.byColumn = b.byColumn;
        // Every cycle except the last is finished.
        cycle.finished = i + 1 < bounds.size();
        // A finished cycle lasts until the next one's day 1, whether or not she measured on its
        // last days or on the next one's first: counting by rows would shift its end.
        const QDate lastRowDate = to >= from ? date(to) : b.dayOne;
        cycle.lastDate =
            cycle.finished ? std::max(lastRowDate, bounds[i + 1].dayOne.addDays(-1)) : lastRowDate;
        // Of the cycles she marked, those ended by the next start date; a split by the cycle
        // days counts only where she has marked none.
        cycle.ownCycle =
            startDates.isEmpty() || (b.byStartDate && cycle.finished && bounds[i + 1].byStartDate);
        cycle.calendarDays =
            int((b.byColumn ? cycle.firstDate : cycle.dayOne).daysTo(cycle.lastDate)) + 1;

        m.clear();
        for (int row = from; row <= to; ++row) {
            // Marked rows are listed for the chart and kept out of the rule. Unreadable
            // temperatures are skipped silently.
            if (diary[row].disturbed)
                cycle.disturbedRows << row;
            else if (const auto t = readTenths(diary[row].temperature))
                m.push_back({row, *t});
        }
        cycle.measurements = int(m.size());

        // Only a running cycle can end Pending; a finished one left undecided reports NoShift.
        const Search s = search(m, cycle.finished);
        cycle.state = s.state;
        if (s.first >= 0) {
            const Measurement& f = m[size_t(s.first)];
            cycle.coverline = s.coverline;
            // The first of the six lows that set the coverline.
            cycle.firstLowRow = m[size_t(s.first - kLows)].row;
            cycle.firstHighRow = f.row;
            cycle.firstHighDate = date(f.row);
            cycle.firstHighCycleDay = b.byColumn ? cycleDays[size_t(f.row)]
                                                 : int(b.dayOne.daysTo(cycle.firstHighDate)) + 1;
        }
        if (s.state == ShiftState::Confirmed) {
            cycle.rule = s.rule;
            cycle.confirmationRow = m[size_t(s.confirmation)].row;
            cycle.ovulation = cycle.firstHighDate.addDays(-1);
            // A running cycle's high phase is known up to its last measurement the rule reads;
            // a marked day after it says nothing about the temperature.
            const QDate highUntil = cycle.finished ? cycle.lastDate : date(m.back().row);
            cycle.highPhaseDays = int(cycle.firstHighDate.daysTo(highUntil)) + 1;
            // Whether the last measurement read is still above the coverline; shiftHints uses this
            // for a long high phase.
            cycle.endsHigh = m.back().tenths > s.coverline;
        }
        // The calendar estimate is placed by counting rows, not dates, from the cycle's first row.
        // A cycle without rows gets none.
        if (const int h = to >= from ? periodOvulationDay(to - from + 1, cycleLength) : 0; h > 0) {
            cycle.calendarRow = from + h - 1;
            cycle.calendarOvulation = date(cycle.calendarRow);
        }
        cycles << cycle;
    }
    return cycles;
}

QList<ShiftHint> shiftHints(const QList<ShiftCycle>& cycles) {
    QList<ShiftHint> hints;
    for (const ShiftCycle& c : cycles) {
        // A finished cycle without a confirmed shift is flagged only once it has enough
        // measurements.
        if (c.finished && c.state != ShiftState::Confirmed &&
            c.measurements >= hint::kNoShiftMeasurements)
            hints << ShiftHint{
                HintKind::NoShift, c.number,
                QStringLiteral("подъём температуры не найден за %1 (%2 или больше), овуляция не "
                               "подтверждена; один-два таких цикла в год встречаются и у "
                               "здоровых женщин")
                    .arg(measurementsText(c.measurements),
                         measurementsText(hint::kNoShiftMeasurements))};
        if (c.state != ShiftState::Confirmed)
            continue;
        // Only finished cycles have a complete high phase.
        if (c.finished && c.highPhaseDays <= hint::kShortHighPhase)
            hints << ShiftHint{
                HintKind::ShortHighPhase, c.number,
                QStringLiteral("высокая фаза длилась %1 (%2 или меньше): "
                               "вторая фаза короткая, об этом стоит сказать "
                               "врачу")
                    .arg(daysText(c.highPhaseDays), daysText(hint::kShortHighPhase))};
        // Only the running cycle, while it still ends high.
        if (!c.finished && c.endsHigh && c.highPhaseDays > hint::kLongHighPhase)
            hints << ShiftHint{HintKind::LongHighPhase, c.number,
                               QStringLiteral("температура держится высокой уже %1 (дольше "
                                              "%2), а новый цикл не начался: возможна "
                                              "беременность; стоит сделать тест, а если он "
                                              "отрицательный, обратиться к врачу")
                                   .arg(daysText(c.highPhaseDays), daysText(hint::kLongHighPhase))};
    }

    QList<const ShiftCycle*> recent;
    // Up to kRecentCycles of the latest confirmed cycles, walked backwards and prepended, so they
    // end up in date order.
    for (auto c = cycles.crbegin(); c != cycles.crend() && recent.size() < hint::kRecentCycles; ++c)
        if (c->state == ShiftState::Confirmed)
            recent.prepend(&*c);
    const auto repeated = [&](HintKind kind, auto outside, const QString& text) {
        QStringList daysSeen;
        int last = 0;
        for (const ShiftCycle* c : recent)
            if (outside(c->ovulationCycleDay())) {
                daysSeen << QString::number(c->ovulationCycleDay());
                // The hint is attached to the latest cycle that falls outside.
                last = c->number;
            }
        if (daysSeen.size() >= hint::kRepeated)
            hints << ShiftHint{kind, last,
                               text.arg(daysSeen.size())
                                   .arg(recent.size())
                                   .arg(daysSeen.join(QStringLiteral(", ")))};
    };
    repeated(
        HintKind::EarlyOvulation, [](int day) { return day < hint::kEarlyOvulationDay; },
        QStringLiteral("овуляция по температуре пришлась раньше 12-го дня цикла в %1 из %2 "
                       "последних циклов с подъёмом (дни цикла: %3); если так будет и дальше, "
                       "об этом стоит сказать врачу"));
    repeated(
        HintKind::LateOvulation, [](int day) { return day > hint::kLateOvulationDay; },
        QStringLiteral("овуляция по температуре пришлась позже 18-го дня цикла в %1 из %2 "
                       "последних циклов с подъёмом (дни цикла: %3); если так будет и дальше, "
                       "об этом стоит сказать врачу"));
    return hints;
}

void addShiftSeries(ChartData& chart, const QList<ShiftCycle>& cycles) {
    // The whole diary: the clip covers every row.
    addShiftSeries(chart, cycles, 0, std::numeric_limits<int>::max());
}

void addShiftSeries(ChartData& chart, const ShiftCycle& cycle) {
    // One cycle, clipped to its own rows.
    addShiftSeries(chart, {cycle}, cycle.firstRow, cycle.lastRow);
}

QStringList shiftTableHeader() {
    return {QStringLiteral("№ цикла"),
            QStringLiteral("длина цикла"),
            QStringLiteral("овуляция по календарю"),
            QStringLiteral("овуляция по температуре"),
            QStringLiteral("линия покрытия"),
            QStringLiteral("высокая фаза"),
            QStringLiteral("совпадение")};
}

QStringList shiftTableRow(const ShiftCycle& c, const QList<DiaryEntry>& diary) {
    QString temperature;
    switch (c.state) {
    case ShiftState::Confirmed:
        // A confirmed cycle always has a confirmationRow inside the diary.
        temperature = dateText(c.ovulation) + QStringLiteral(" (") + ruleName(c.rule) +
                      QStringLiteral(", подтверждена ") + diary[c.confirmationRow].date +
                      QLatin1Char(')');
        break;
    case ShiftState::NoShift:
        temperature = QStringLiteral("подъём не найден");
        break;
    case ShiftState::Pending:
        temperature = QStringLiteral("ожидает подтверждения");
        break;
    }
    QString agreement;
    // Example: apart of -2 reads as the temperature estimate two days earlier.
    if (const auto apart = c.daysApart())
        agreement = *apart == 0
                        ? QStringLiteral("в один день")
                        : QStringLiteral("по температуре на ") + daysText(std::abs(*apart)) +
                              (*apart > 0 ? QStringLiteral(" позже") : QStringLiteral(" раньше"));
    const bool confirmed = c.state == ShiftState::Confirmed;
    // A cycle without a row is named by its days; the rule has nothing to read in it.
    const QString period =
        c.measured() ? diary[c.firstRow].date + QStringLiteral(" - ") + diary[c.lastRow].date
                     : dateText(c.dayOne) + QStringLiteral(" - ") +
                           (c.finished ? dateText(c.lastDate) : QStringLiteral("…"));
    if (!c.measured())
        temperature = kNotMeasured;
    return {QString::number(c.number) + QStringLiteral(" (") + period + QLatin1Char(')'),
            daysText(c.calendarDays),
            c.calendarRow >= 0 ? diary[c.calendarRow].date : QString(),
            temperature,
            confirmed ? degreesText(c.coverline) : QString(),
            confirmed && c.finished ? daysText(c.highPhaseDays) : QString(),
            agreement};
}

QString shiftExplanation(const ShiftCycle& c) {
    const bool byTemperature = c.state == ShiftState::Confirmed;
    const bool byCalendar = c.calendarOvulation.isValid();
    const QString calendar =
        QStringLiteral("по календарю овуляция %1 (за 14 дней до %2)")
            .arg(dateText(c.calendarOvulation),
                 c.finished ? QStringLiteral("конца цикла")
                            : QStringLiteral("последней записи; пока цикл идёт, эта оценка "
                                             "сдвигается"));
    const QString temperature =
        QStringLiteral("по температуре %1 (день перед первым высоким днём %2)")
            .arg(dateText(c.ovulation), dateText(c.firstHighDate));
    // Pending, and only then finished or running, choose among the three texts.
    const QString noRise = c.state == ShiftState::Pending
                               ? QStringLiteral("подъём температуры ещё ждёт подтверждения")
                           : c.finished ? QStringLiteral("подъём температуры не найден")
                                        : QStringLiteral("подъёма температуры пока нет");
    QString text = QStringLiteral("Цикл %1: ").arg(c.number);
    if (c.presumed)
        text += kPresumed + QStringLiteral("; ");
    if (!c.measured())
        return text + kNotMeasured + QLatin1Char('.');
    if (byCalendar && byTemperature) {
        // Both estimates exist here, so daysApart has a value.
        const int apart = *c.daysApart();
        text += calendar + QStringLiteral(", ") + temperature;
        if (apart == 0)
            text += QStringLiteral(" — в тот же день: оценки согласны.");
        else if (!c.finished)
            text += QStringLiteral(" — на %1 %2; температура показывает уже прошедшую овуляцию, "
                                   "поэтому точнее она.")
                        .arg(daysText(std::abs(apart)),
                             apart > 0 ? QStringLiteral("позже") : QStringLiteral("раньше"));
        else
            text += QStringLiteral(" — на %1 %2: вторая фаза этого цикла была %3 14 дней, из "
                                   "которых исходит календарь, поэтому точнее здесь температура.")
                        .arg(daysText(std::abs(apart)),
                             apart > 0 ? QStringLiteral("позже") : QStringLiteral("раньше"),
                             apart > 0 ? QStringLiteral("короче") : QStringLiteral("длиннее"));
    } else if (byTemperature) {
        text += temperature + QStringLiteral("; для календарной оценки цикл слишком короткий.");
    } else if (byCalendar) {
        text += calendar + QStringLiteral("; ") + noRise +
                QStringLiteral(", так что проверить эту оценку нечем.");
    } else {
        text += QStringLiteral("для календарной оценки цикл слишком короткий, а ") + noRise +
                QLatin1Char('.');
    }
    return text;
}

} // namespace luneta
