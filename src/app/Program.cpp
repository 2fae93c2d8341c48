/*
 * Builds and wires the running program. `helpPagePath` picks the help page. The constructor
 * creates the members in declaration order, installs Qt's Russian translation when it is found,
 * gives the dialogs the main window as parent plus the save folder, and places the results window.
 * When the main window emits `closed`, both windows' placements are saved and then the application
 * quits. `show` places and shows the main window; `bringForward` and `openReadOnly` hand their
 * work to the main window.
 */
#include "app/Program.h"

#include "platform/TrayIcon.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLibraryInfo>
#include <QScreen>

namespace luneta {

namespace {

// Puts the window's centre on the centre of its screen's available area, which leaves out panels
// such as a taskbar.
void centre(QWidget& window) {
    const QRect screen = window.screen()->availableGeometry();
    window.move(screen.center() - window.rect().center());
}

} // namespace

QString helpPagePath(const QString& programFolder) {
    const QString name = QStringLiteral("luneta-help.html");
    const QDir folder(programFolder);
    // Beside the program first; otherwise the relative path in `LUNETA_HELP_FROM_PROGRAM` is taken
    // from the program folder, with its ".." parts collapsed by `cleanPath`.
    if (QFile::exists(folder.filePath(name)))
        return folder.filePath(name);
    return QDir::cleanPath(folder.filePath(QStringLiteral(LUNETA_HELP_FROM_PROGRAM "/") + name));
}

Program::Program()
    : m_files(QDir::currentPath()), m_extras(QDir::currentPath()),
      m_shell(helpPagePath(QApplication::applicationDirPath())), m_form2(m_store, m_dialogs),
      m_form1(m_store, m_files, m_extras, m_form2, m_dialogs, m_clock, m_shell),
      m_placement(QDir::currentPath()), m_saveFolder(QDir::currentPath()) {
    // When the file is not found, Qt's own buttons stay untranslated and nothing else changes.
    if (m_qtRussian.load(QStringLiteral("qtbase_ru"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&m_qtRussian);
    m_dialogs.setParentWindow(&m_form1);
    m_dialogs.setSaveFolder(&m_saveFolder);
    // Centred first, then given any stored placement under "results".
    centre(m_form2);
    m_placement.restore(m_form2, QStringLiteral("results"));
    QObject::connect(&m_form1, &TForm1::closed, qApp, [this] {
        m_placement.save(m_form1, QStringLiteral("main"));
        m_placement.save(m_form2, QStringLiteral("results"));
    });
    // Queued, so quitting waits until the close event has finished and the placements above have
    // been saved.
    QObject::connect(&m_form1, &TForm1::closed, qApp, &QApplication::quit, Qt::QueuedConnection);
}

void Program::bringForward() {
    // The way back from the tray as well: the windows hidden there come back with it.
    m_form1.CTI->showMainForm();
}

void Program::openReadOnly(const QString& reason) {
    m_form1.setReadOnly(reason);
}

void Program::show() {
    centre(m_form1);
    m_placement.restore(m_form1, QStringLiteral("main"));
    m_form1.show();
}

} // namespace luneta
