#include "platform/StringGrid.h"

#include <QSignalSpy>
#include <gtest/gtest.h>
#include <stdexcept>

using namespace luneta;

TEST(StringGrid, ChangedCellsAreKeptAndLaterChangesAnnouncedAgain) {
    StringGrid grid;
    grid.setCols(2);
    grid.setRows(4);
    grid.show();
    QSignalSpy announced(grid.model(), &QAbstractItemModel::dataChanged);

    grid.changeCells([&] {
        for (int r = 1; r <= 3; ++r)
            grid.setCell(1, r, QString::number(r));
    });
    EXPECT_EQ(grid.cell(1, 3), QStringLiteral("3"));
    grid.setCell(0, 1, QStringLiteral("after"));
    EXPECT_EQ(announced.count(), 1) << "each change is announced again";

    // A change cut short by an error leaves the grid announcing its changes too.
    EXPECT_THROW(grid.changeCells([&] {
        grid.setCell(0, 2, QStringLiteral("half"));
        throw std::runtime_error("stop");
    }),
                 std::runtime_error);
    EXPECT_EQ(grid.cell(0, 2), QStringLiteral("half"));
    grid.setCell(0, 3, QStringLiteral("later"));
    EXPECT_EQ(announced.count(), 2);
}
