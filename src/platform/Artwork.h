#pragma once

#include <QColor>
#include <QIcon>
#include <QPainterPath>
#include <QPen>
#include <QPixmap>

namespace luneta {

// The program's pictures, drawn rather than shipped as binary files.
QPixmap crossImage(int size);     // green cross: the program, reminder off
QPixmap crossBellImage(int size); // green cross with a golden bell: reminder on
QIcon programIcon();

// The green cross at `size` pixels as one outline with its fill and pen: the same picture for
// the windows and for the icon files of an installed program.
struct Cross {
    QPainterPath outline;
    QColor fill;
    QPen pen;
};
Cross crossAt(int size);

} // namespace luneta
