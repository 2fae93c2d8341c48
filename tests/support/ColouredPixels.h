#pragma once

#include <QAbstractItemView>
#include <QImage>
#include <QModelIndex>

namespace luneta::test {

// How many pixels of a grid's cell are strongly coloured; the grids themselves draw only greys
// there, but for a selected row.
inline int colouredPixels(QAbstractItemView& grid, const QModelIndex& cell) {
    const QImage image = grid.viewport()->grab().toImage();
    const QRect area = grid.visualRect(cell) & image.rect();
    int coloured = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            coloured += image.pixelColor(x, y).hsvSaturation() > 100 ? 1 : 0;
    return coloured;
}

} // namespace luneta::test
