#pragma once

#include "store/Store.h"

namespace luneta {

// Sorts rows 1 to `count` of the table by the day number in cell 1, each row moving whole.
// Stable: rows of the same day keep their order.
void sortByDay(TRowTable& table, int count);

} // namespace luneta
