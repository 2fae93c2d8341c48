/*
 * Sorts table rows by day number through an index: each row's parsed day and its row position are
 * stable-sorted, then the rows are moved out in that order and moved back into rows 1 to count.
 */
#include "diary/DateSort.h"

#include "platform/Conversions.h"

#include <algorithm>
#include <vector>

namespace luneta {

void sortByDay(TRowTable& table, int count) {
    struct Key {
        int day;
        int row;
    };
    std::vector<Key> keys;
    keys.reserve(static_cast<size_t>(count));
    for (int r = 1; r <= count; ++r)
        keys.push_back({parseInt(table[r][1]), r});
    std::stable_sort(keys.begin(), keys.end(),
                     [](const Key& a, const Key& b) { return a.day < b.day; });
    std::vector<TRowTable::value_type> sorted;
    sorted.reserve(keys.size());
    for (const Key& key : keys)
        sorted.push_back(std::move(table[key.row]));
    // Row 0 is left untouched.
    std::move(sorted.begin(), sorted.end(), table.begin() + 1);
}

} // namespace luneta
