/*
 * Draws the program's pictures with QPainter rather than loading files. crossAt builds the green
 * cross as one outline with its fill and pen. crossImage paints it onto a transparent square
 * pixmap, crossBellImage paints a gold bell over that same image, and programIcon puts the plain
 * cross at four sizes into one icon.
 */
#include "platform/Artwork.h"

#include <QPainter>

namespace luneta {

namespace {

const QColor kGreen(5, 189, 65);
const QColor kGold(232, 180, 20);

} // namespace

Cross crossAt(int size) {
    // The square is cut into thirds: at size 48, arm is 16 and in is 32, so each bar is 16 pixels
    // wide. The half-pixel inset puts a one-pixel stroke on the outermost pixel row rather than
    // half outside the pixmap.
    const qreal arm = size / 3.0;
    const qreal in = arm * 2;
    const qreal low = 0.5;
    const qreal high = size - 0.5;
    // The outline of the two crossed bars as one polygon, so that their overlap is filled once.
    QPainterPath outline;
    outline.addPolygon(QPolygonF{{arm, low},
                                 {in, low},
                                 {in, arm},
                                 {high, arm},
                                 {high, in},
                                 {in, in},
                                 {in, high},
                                 {arm, high},
                                 {arm, in},
                                 {low, in},
                                 {low, arm},
                                 {arm, arm}});
    outline.closeSubpath();
    // The pen grows with the size but never drops below one pixel: it is 1 at 16 and 2 at 48.
    return {outline, kGreen, QPen(kGreen.darker(150), std::max(1.0, size / 24.0))};
}

QPixmap crossImage(int size) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const Cross cross = crossAt(size);
    p.setPen(cross.pen);
    p.setBrush(cross.fill);
    p.drawPath(cross.outline);
    return pixmap;
}

QPixmap crossBellImage(int size) {
    QPixmap pixmap = crossImage(size);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(kGold.darker(160), std::max(1.0, size / 24.0)));
    p.setBrush(kGold);
    const qreal s = size;
    QPainterPath bell;
    bell.moveTo(s * 0.40, s * 0.92);
    bell.lineTo(s * 0.98, s * 0.92);
    bell.quadTo(s * 0.88, s * 0.82, s * 0.88, s * 0.62);
    bell.quadTo(s * 0.86, s * 0.40, s * 0.69, s * 0.40);
    bell.quadTo(s * 0.52, s * 0.40, s * 0.50, s * 0.62);
    bell.quadTo(s * 0.50, s * 0.82, s * 0.40, s * 0.92);
    p.drawPath(bell);
    p.drawEllipse(QPointF(s * 0.69, s * 0.96), s * 0.06, s * 0.04);
    return pixmap;
}

QIcon programIcon() {
    QIcon icon;
    for (int size : {16, 32, 48, 64})
        icon.addPixmap(crossImage(size));
    return icon;
}

} // namespace luneta
