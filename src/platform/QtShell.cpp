/*
 * Sends web pages, files and help to the desktop through an opener function. The opener defaults
 * to Qt's desktop services and can be replaced, for instance by tests. Help goes to the desktop
 * first and, when that fails, to a text browser window of the program's own, built once and reused
 * on later calls.
 */
#include "platform/QtShell.h"

#include "platform/Errors.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QTextBrowser>
#include <QUrl>

namespace luneta {

QtShell::QtShell(QString helpPath, Opener open)
    : m_helpPath(std::move(helpPath)), m_open(open ? std::move(open) : [](const QUrl& url) {
          return QDesktopServices::openUrl(url);
      }) {}

QtShell::~QtShell() = default;

void QtShell::openWebPage(const QString& url) {
    m_open(QUrl(url));
}

void QtShell::openHelp() {
    if (m_open(QUrl::fromLocalFile(m_helpPath)))
        return;
    // Checked only after the desktop failed, so an unreadable help file throws instead of opening
    // an empty window.
    if (!QFileInfo(m_helpPath).isReadable())
        throw InOutError(QStringLiteral("Не удалось открыть справку: файл «%1» не найден.")
                             .arg(QDir::toNativeSeparators(m_helpPath)));
    if (!m_helpWindow) {
        m_helpWindow = std::make_unique<QTextBrowser>();
        m_helpWindow->setOpenExternalLinks(true);
        m_helpWindow->setSource(QUrl::fromLocalFile(m_helpPath));
        const QString title = m_helpWindow->documentTitle();
        // The page's own title names the window when it has one.
        m_helpWindow->setWindowTitle(title.isEmpty() ? QStringLiteral("Справка") : title);
        m_helpWindow->resize(720, 600);
    }
    m_helpWindow->show();
    m_helpWindow->raise();
    m_helpWindow->activateWindow();
}

void QtShell::openFile(const QString& path) {
    m_open(QUrl::fromLocalFile(path));
}

void QtShell::beep() {
    QApplication::beep();
}

} // namespace luneta
