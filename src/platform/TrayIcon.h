#pragma once

#include <QObject>
#include <QPixmap>
#include <QPointer>
#include <QSystemTrayIcon>

class QWidget;

namespace luneta {

// The notification-area icon: an image list with a settable index, a hint, minimise-to-tray
// for the main window and a click that brings the window back. On a desktop without a
// tray the icon stays invisible and minimising is an ordinary minimise.
class TrayIcon : public QObject {
    Q_OBJECT
public:
    TrayIcon(QWidget* mainWindow, QList<QPixmap> images, const QString& hint);

    void setImageIndex(int index);
    int imageIndex() const { return m_index; }
    bool available() const;
    // A window that goes to the tray with the main window and comes back with it.
    void follow(QWidget* window);
    // Hides the main window and the windows that follow it, leaving only the tray icon: what
    // minimising does when the desktop has a tray.
    void toTray();
    // Un-minimises, shows and raises the main window, and shows again the windows that were
    // open when it went to the tray.
    void showMainForm();

signals:
    // A single or double click on the icon.
    void clicked();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* m_window;
    QList<QPointer<QWidget>> m_followers;
    QList<QPointer<QWidget>> m_hidden;
    QList<QPixmap> m_images;
    // A child, so that tests can find it and click it.
    QSystemTrayIcon m_icon;
    int m_index = 0;
};

} // namespace luneta
