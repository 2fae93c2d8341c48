/*
 * Sends the main window to the tray when it is minimised. An event filter on the main window sees
 * the minimise and, once that event has returned, toTray hides it and every followed window that
 * was visible, noting those windows in m_hidden. A click on the icon emits clicked, and
 * showMainForm shows again the noted windows and the main one. Windows are held through QPointer,
 * so a window deleted in the meantime is skipped.
 */
#include "platform/TrayIcon.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>

namespace luneta {

TrayIcon::TrayIcon(QWidget* mainWindow, QList<QPixmap> images, const QString& hint)
    : QObject(mainWindow), m_window(mainWindow), m_images(std::move(images)), m_icon(this) {
    m_icon.setToolTip(hint);
    setImageIndex(0);
    if (available())
        m_icon.show();
    connect(&m_icon, &QSystemTrayIcon::activated, this,
            [this](QSystemTrayIcon::ActivationReason reason) {
                // A single click is all some desktops pass on, and all many people try.
                if (reason == QSystemTrayIcon::Trigger || reason == QSystemTrayIcon::DoubleClick)
                    emit clicked();
            });
    m_window->installEventFilter(this);
}

void TrayIcon::setImageIndex(int index) {
    // An index out of range is ignored and the previous image stays; with an empty list the icon
    // never gets an image.
    if (index < 0 || index >= m_images.size())
        return;
    m_index = index;
    m_icon.setIcon(QIcon(m_images.at(index)));
}

bool TrayIcon::available() const {
    return QSystemTrayIcon::isSystemTrayAvailable();
}

void TrayIcon::follow(QWidget* window) {
    m_followers << window;
}

void TrayIcon::toTray() {
    for (QWidget* window : std::as_const(m_followers))
        if (window && window->isVisible()) {
            m_hidden << window;
            window->hide();
        }
    m_window->hide();
}

void TrayIcon::showMainForm() {
    // std::exchange empties m_hidden, so a second call does not show those windows again.
    for (QWidget* window : std::exchange(m_hidden, {}))
        if (window)
            window->show();
    m_window->show();
    m_window->setWindowState((m_window->windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    m_window->raise();
    m_window->activateWindow();
}

bool TrayIcon::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_window && event->type() == QEvent::WindowStateChange &&
        m_window->isMinimized() && available()) {
        // Hide after the minimise has finished, so that the window manager does not undo it.
        QTimer::singleShot(0, this, &TrayIcon::toTray);
    }
    return QObject::eventFilter(watched, event);
}

} // namespace luneta
