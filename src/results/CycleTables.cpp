/*
 * Stores the cycle tables as one flat vector of 101 × 101 × 6 strings, checks every address, and
 * allocates the vector on the first non-const access.
 */
#include "results/CycleTables.h"

#include <stdexcept>

namespace luneta {

namespace {
constexpr int kCells = 6;
constexpr size_t kSize = size_t(kMaxCycles + 1) * (kMaxCycleDays + 1) * kCells;
} // namespace

size_t CycleTable::index(int cycle, int row, int cell) {
    if (cycle < 0 || cycle > kMaxCycles || row < 0 || row > kMaxCycleDays || cell < 0 ||
        cell >= kCells)
        throw std::out_of_range("cycle table address");
    // Row-major order: cycle 1, row 2, cell 3 gives (1 × 101 + 2) × 6 + 3 = 621.
    return (size_t(cycle) * (kMaxCycleDays + 1) + size_t(row)) * kCells + size_t(cell);
}

QString& CycleTable::operator()(int cycle, int row, int cell) {
    const size_t i = index(cycle, row, cell);
    if (m_cells.empty())
        m_cells.resize(kSize);
    return m_cells[i];
}

const QString& CycleTable::operator()(int cycle, int row, int cell) const {
    static const QString empty;
    const size_t i = index(cycle, row, cell);
    // Before any write, a read still checks the address and then returns one shared empty string.
    return m_cells.empty() ? empty : m_cells[i];
}

} // namespace luneta
