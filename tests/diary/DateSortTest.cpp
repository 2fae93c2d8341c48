/*
 * Tests sortByDay, which sorts the first count rows of a TRowTable by the day number text in
 * column 1. It moves each row with all its columns, keeps equal days in their earlier order, and
 * leaves rows past the count untouched.
 */
#include "diary/DateSort.h"

#include <QStringList>
#include <gtest/gtest.h>
#include <memory>

using namespace luneta;

TEST(DateSort, SortsWholeRowsAndKeepsTheOrderOfEqualDays) {
    auto table = std::make_unique<TRowTable>();
    // Row r, which is 1-based, gets days[r − 1] in column 1 and its own number, temperature and
    // note in the other columns, so each row can be traced after the sort.
    const QStringList days{"733000", "732990", "733000", "732980", "732990"};
    for (int r = 1; r <= days.size(); ++r)
        (*table)[r] = {QString(),
                       days[r - 1],
                       QStringLiteral("09:00"),
                       QString::number(r),
                       QStringLiteral("36,%1").arg(r),
                       QStringLiteral("note %1").arg(r)};
    (*table)[6][1] = QStringLiteral("1"); // beyond the count: untouched
    sortByDay(*table, 5);
    // Stable order: the two 733000 rows (1 and 3) and the two 732990 rows (2 and 5) keep their
    // relative order.
    const int order[] = {4, 2, 5, 1, 3};
    for (int r = 1; r <= 5; ++r) {
        const int from = order[r - 1];
        EXPECT_EQ((*table)[r][1], days[from - 1]);
        EXPECT_EQ((*table)[r][3], QString::number(from));
        EXPECT_EQ((*table)[r][5], QStringLiteral("note %1").arg(from));
    }
    EXPECT_EQ((*table)[6][1], QStringLiteral("1"));
}

TEST(DateSort, HandlesAFullDiary) {
    auto table = std::make_unique<TRowTable>();
    // Rows start in descending order, 739999 down to 739634, so the sort must reverse all 366 of
    // them.
    for (int r = 1; r <= 366; ++r)
        (*table)[r][1] = QString::number(740000 - r);
    sortByDay(*table, 366);
    EXPECT_EQ((*table)[1][1], QStringLiteral("739634"));
    EXPECT_EQ((*table)[366][1], QStringLiteral("739999"));
}
