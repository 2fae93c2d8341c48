/*
 * Splits the diary rows into cycles wherever the cycle day strictly drops, and fills a CycleTable
 * with them. Table cycle 0 holds the whole diary's lowest and highest temperature texts. Each
 * cycle c keeps its summary in row 0, then one row per diary row: row number, cycle day,
 * temperature, change and mark. A first pass parses every row and checks the sizes against
 * kMaxCycles and kMaxCycleDays before anything is written. A second pass writes the tables while
 * Extremes tracks the numeric minimum and maximum beside their texts.
 */
#include "results/ResultsPreparation.h"

#include "platform/Conversions.h"
#include "platform/Errors.h"
#include "results/CycleTables.h"

#include <vector>

namespace luneta {

namespace {

struct ReadRow {
    int day;
    int cycleDay;
    double temperature;
};

// Summary cells of cycle c: 0 is the day count, 1 the lowest temperature text, 2 the highest. The
// start texts match Extremes' initial low and high.
void startCycle(CycleTable& t, int c) {
    t(c, 0, 0) = QStringLiteral("0");
    t(c, 0, 1) = QStringLiteral("999");
    t(c, 0, 2) = QStringLiteral("0");
}

// The lowest and highest temperature of a cycle, kept as numbers beside the texts of the table.
struct Extremes {
    double low = 999;
    double high = 0;

    // Keeps the first text of equal values: both tests are strict.
    void update(CycleTable& t, int c, double value, const QString& text) {
        if (value < low) {
            low = value;
            t(c, 0, 1) = text;
        }
        if (value > high) {
            high = value;
            t(c, 0, 2) = text;
        }
    }
};

} // namespace

std::optional<Statistics> prepareResults(const QList<DiaryEntry>& diary, int cycleLength,
                                         CycleTable& tables, int& cycleCount) {
    const int n = static_cast<int>(diary.size());
    // Too few rows for cycleLength returns nothing and leaves tables and cycleCount untouched.
    if (n < cycleLength - 7)
        return std::nullopt;

    std::vector<ReadRow> rows;
    rows.reserve(diary.size());
    // First pass: counts cycles and the longest run of rows in one cycle, so an oversized diary is
    // refused before any table cell changes.
    int cycles = n > 0 ? 1 : 0;
    int longest = 0;
    int length = 0;
    for (const DiaryEntry& e : diary) {
        const ReadRow row{dayNumber(parseDate(e.date)), parseInt(e.cycleDay),
                          parseFloat(e.temperature)};
        if (!rows.empty() && beginsCycle(rows.back().cycleDay, row.cycleDay)) {
            ++cycles;
            length = 0;
        }
        longest = std::max(longest, ++length);
        rows.push_back(row);
    }
    if (cycles > kMaxCycles || longest > kMaxCycleDays)
        throw Refused(QStringLiteral("Дневник не помещается в таблицы результатов: в нём может "
                                     "быть не больше %1 циклов и не больше %2 дней в цикле. "
                                     "Проверьте дни цикла в дневнике и длительность цикла.")
                          .arg(kMaxCycles)
                          .arg(kMaxCycleDays));

    // Extreme starting dates so the first row replaces both.
    int latest = dayNumber(QDate(1, 1, 1));
    int earliest = dayNumber(QDate(3000, 1, 1));
    cycleCount = 1;
    startCycle(tables, 1);
    // Table cycle 0 receives only the low and high texts; Extremes whole keeps its numbers.
    tables(0, 0, 1) = QStringLiteral("999");
    tables(0, 0, 2) = QStringLiteral("0");
    Extremes whole;
    Extremes cycle;
    const ReadRow* lastUnmarked = nullptr;
    for (int r = 1; r <= n; ++r) {
        const ReadRow& row = rows[size_t(r - 1)];
        const DiaryEntry& entry = diary[r - 1];
        latest = std::max(latest, row.day);
        earliest = std::min(earliest, row.day);
        if (r > 1 && beginsCycle(rows[size_t(r - 2)].cycleDay, row.cycleDay)) {
            const int c = ++cycleCount;
            startCycle(tables, c);
            tables(c, 0, 3) = QStringLiteral("0");
            tables(c, 0, 4) = QStringLiteral("0");
            cycle = Extremes();
        }
        const int c = cycleCount;
        // j is the row's 1-based place within its cycle; row 0 is the summary.
        const int j = tables(c, 0, 0).toInt() + 1;
        tables(c, 0, 0) = QString::number(j);
        cycle.update(tables, c, row.temperature, entry.temperature);
        whole.update(tables, 0, row.temperature, entry.temperature);
        tables(c, j, 1) = QString::number(r);
        tables(c, j, 2) = entry.cycleDay;
        tables(c, j, 3) = entry.temperature;
        // Example: 36,5, then a marked 37,0, then 36,7 give changes 0, 0 and 0.2. The first
        // unmarked row of the diary also gets 0, since there is nothing before it.
        tables(c, j, 4) = entry.disturbed || !lastUnmarked
                              ? QStringLiteral("0")
                              : floatText(row.temperature - lastUnmarked->temperature);
        tables(c, j, kMarkCell) = entry.disturbed ? QStringLiteral("нарушено") : QString();
        if (!entry.disturbed)
            lastUnmarked = &row;
    }
    // Full cycles are whole rows per cycleLength: 60 rows at 28 give "2".
    return Statistics{dateText(dateOfDay(earliest)), dateText(dateOfDay(latest)),
                      QString::number(n), QString::number(n / cycleLength)};
}

} // namespace luneta
