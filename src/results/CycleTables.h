#pragma once

#include <QString>
#include <vector>

namespace luneta {

constexpr int kMaxCycles = 100;
constexpr int kMaxCycleDays = 100;
// The cell of a day's row, unused by the classic table, that holds "нарушено" when she marked
// the day so, and nothing otherwise: the analysis leaves such a day out of its means and checks.
constexpr int kMarkCell = 5;

// The texts the results are drawn from, addressed [cycle 0..100][row 0..100][cell 0..5]: cycle 0
// holds the whole diary's extremes, cycle c its day count, extremes and phase sums or means in
// row 0 and its day j in row j. Cells keep their texts between preparations.
class CycleTable {
public:
    // Out-of-range addresses throw std::out_of_range: nothing reads or writes beyond the table.
    QString& operator()(int cycle, int row, int cell);
    const QString& operator()(int cycle, int row, int cell) const;

private:
    static size_t index(int cycle, int row, int cell);
    // Allocated on first write: most runs of the program never show results.
    std::vector<QString> m_cells;
};

} // namespace luneta
