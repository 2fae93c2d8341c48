#pragma once

#include <QPixmap>
#include <QProxyStyle>

namespace luneta {

// The desktop's own style, drawing as it does, except that where it is Fusion the two pictures
// of its own that the main window needs (the menu bar's overflow arrow and, with Qt 6.4, the
// group-box frame) are read directly as the PNG files they are. Qt reads such a picture by first
// asking every installed image-format plugin whether it reads PNG, which loads each plugin and its
// libraries at every start of the program.
class DirectPicturesStyle : public QProxyStyle {
public:
    // Over `base`, taken over; over the desktop's style when there is none.
    explicit DirectPicturesStyle(QStyle* base = nullptr);

    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option,
                       const QWidget* widget) const override;
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override;

private:
    bool isFusion() const;

    mutable QPixmap m_groupBoxFrame;
};

} // namespace luneta
