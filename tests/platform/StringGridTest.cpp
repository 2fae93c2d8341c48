#include "platform/StringGrid.h"

#include "ColouredPixels.h"

#include <QApplication>
#include <QFontInfo>
#include <gtest/gtest.h>

using namespace luneta;
using namespace luneta::test;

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
    EXPECT_GT(colouredPixels(grid, grid.model()->index(0, 1)), 20)
        << "is fonts-noto-color-emoji installed?";
    EXPECT_EQ(colouredPixels(grid, grid.model()->index(1, 1)), 0);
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
