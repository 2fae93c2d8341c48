#include "platform/QtShell.h"

#include <QApplication>
#include <QDesktopServices>
#include <QUrl>

namespace luneta {

void QtShell::openWebPage(const QString& url) {
    QDesktopServices::openUrl(QUrl(url));
}

void QtShell::openHelp() {
    QDesktopServices::openUrl(QUrl::fromLocalFile(m_helpPath));
}

void QtShell::beep() {
    QApplication::beep();
}

} // namespace luneta
