#include "platform/QtShell.h"

#include "platform/Errors.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QUrl>

namespace luneta {

void QtShell::openWebPage(const QString& url) {
    QDesktopServices::openUrl(QUrl(url));
}

void QtShell::openHelp() {
    QDesktopServices::openUrl(QUrl::fromLocalFile(m_helpPath));
}

void QtShell::openFile(const QString& path) {
    QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

void QtShell::beep() {
    QApplication::beep();
}

} // namespace luneta
