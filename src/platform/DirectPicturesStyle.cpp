#include "platform/DirectPicturesStyle.h"

#include <QGroupBox>
#include <QGuiApplication>
#include <QIcon>
#include <QImageReader>
#include <QPainter>
#include <QStyleOption>
#include <qdrawutil.h>

namespace luneta {

namespace {

// One of the pictures Qt's styles are built with.
QPixmap readPng(const QString& name) {
    QImageReader reader(QStringLiteral(":/qt-project.org/styles/commonstyle/images/") + name,
                        "png");
    // Without detection the reader takes the built-in PNG reader and asks no plugin.
    reader.setAutoDetectImageFormat(false);
    return QPixmap::fromImage(reader.read());
}

} // namespace

DirectPicturesStyle::DirectPicturesStyle(QStyle* base) : QProxyStyle(base) {}

bool DirectPicturesStyle::isFusion() const {
    return baseStyle()->name().compare(QStringLiteral("fusion"), Qt::CaseInsensitive) == 0;
}

QIcon DirectPicturesStyle::standardIcon(StandardPixmap icon, const QStyleOption* option,
                                        const QWidget* widget) const {
    if (icon != SP_ToolBarHorizontalExtensionButton || !isFusion())
        return QProxyStyle::standardIcon(icon, option, widget);
    const bool rightToLeft =
        (option ? option->direction : QGuiApplication::layoutDirection()) == Qt::RightToLeft;
    const QString name = rightToLeft ? QStringLiteral("toolbar-ext-h-rtl-%1.png")
                                     : QStringLiteral("toolbar-ext-h-%1.png");
    QIcon arrow;
    for (const int size : {8, 16, 32}) {
        const QPixmap picture = readPng(name.arg(size));
        // Pictures of Qt's own: another version may have moved them.
        if (picture.isNull())
            return QProxyStyle::standardIcon(icon, option, widget);
        arrow.addPixmap(picture);
    }
    return arrow;
}

void DirectPicturesStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
                                        QPainter* painter, const QWidget* widget) const {
    // Where Fusion puts the frame is its own: this is where Qt 6.4's puts it, and another
    // version draws the frame itself.
    const bool ownFrame =
        QT_VERSION_MAJOR == 6 && QT_VERSION_MINOR == 4 && element == PE_FrameGroupBox && isFusion();
    if (ownFrame && m_groupBoxFrame.isNull())
        m_groupBoxFrame = readPng(QStringLiteral("fusion_groupbox.png"));
    if (!ownFrame || m_groupBoxFrame.isNull()) {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        return;
    }
    // A little below the top, and below the title or check box where there is one.
    constexpr int gap = 3;
    const auto* box = qobject_cast<const QGroupBox*>(widget);
    const bool bare = box && !box->isCheckable() && box->title().isEmpty();
    const int top =
        bare ? gap
             : std::max(pixelMetric(PM_ExclusiveIndicatorHeight), option->fontMetrics.height()) +
                   gap;
    // The picture's corners keep their size; its edges stretch along the frame.
    qDrawBorderPixmap(painter, option->rect.adjusted(0, top, 0, 0), QMargins(6, 6, 6, 6),
                      m_groupBoxFrame);
}

} // namespace luneta
