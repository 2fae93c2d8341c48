#include "platform/StringGrid.h"

#include <QApplication>
#include <QColor>
#include <QFontInfo>
#include <QImage>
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

namespace {

// How many pixels of a cell are strongly coloured; the grid itself draws only greys there.
int colouredPixels(StringGrid& grid, int column, int row) {
    const QImage image = grid.viewport()->grab().toImage();
    const QRect cell = grid.visualItemRect(grid.item(row - 1, column)) & image.rect();
    int coloured = 0;
    for (int y = cell.top(); y <= cell.bottom(); ++y)
        for (int x = cell.left(); x <= cell.right(); ++x)
            coloured += image.pixelColor(x, y).hsvSaturation() > 100 ? 1 : 0;
    return coloured;
}

} // namespace

// A note may hold emoji: the grid draws them with the colour emoji font the package depends
// on, not as the empty box of a missing character.
TEST(StringGrid, EmojiAreDrawnInColour) {
    StringGrid grid;
    grid.setCols(2);
    grid.setRows(3);
    grid.setColWidth(1, 120);
    grid.resize(300, 150);
    grid.setCell(1, 1, QString::fromUcs4(U"\U0001F30A \U0001F321"));
    // The missing character's box, for comparison: it has no colour.
    grid.setCell(1, 2, QString(QChar(0xFFFF)));
    grid.show();
    EXPECT_GT(colouredPixels(grid, 1, 1), 20) << "is fonts-noto-color-emoji installed?";
    EXPECT_EQ(colouredPixels(grid, 1, 2), 0);
}

// The emoji font stands in only for what the grid's own font lacks: dates, numbers and Russian
// text are drawn in the window's font, under the generic name the program gives it.
TEST(StringGrid, TextBesideEmojiKeepsTheWindowsFont) {
    const QFont before = QApplication::font();
    const QFont program(QStringLiteral("Sans Serif"), 8);
    QApplication::setFont(program);
    StringGrid grid;
    QApplication::setFont(before);
    EXPECT_EQ(QFontInfo(grid.font()).family().toStdString(),
              QFontInfo(program).family().toStdString());
}
