#pragma once

#include <QIcon>
#include <QPixmap>

namespace luneta {

// The program's pictures, drawn rather than shipped as binary files.
QPixmap crossImage(int size);     // green cross: the program, reminder off
QPixmap crossBellImage(int size); // green cross with a golden bell: reminder on
QIcon programIcon();

} // namespace luneta
