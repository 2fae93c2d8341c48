/*
 * Remembers the folder a save dialog should open in, kept in an INI file inside the data folder,
 * and turns free text into a name fit for a saved file. startPath and remember each open their own
 * QSettings on that file for the length of one call, so every read finds what the latest remember
 * wrote.
 */
#include "platform/SaveFolder.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace luneta {

namespace {

const QString kKey = QStringLiteral("save/folder");

} // namespace

QString settingsFile(const QString& dataFolder) {
    return QDir(dataFolder).filePath(QStringLiteral("luneta.ini"));
}

SaveFolder::SaveFolder(const QString& dataFolder, QString documents)
    : m_settings(settingsFile(dataFolder)),
      m_documents(documents.isEmpty()
                      ? QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)
                      : std::move(documents)) {}

QString SaveFolder::startPath(const QString& suggestedName) const {
    const QSettings settings(m_settings, QSettings::IniFormat);
    QString folder = settings.value(kKey).toString();
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        folder = QFileInfo(m_documents).isDir() ? m_documents : QDir::homePath();
    return QDir(folder).filePath(suggestedName);
}

void SaveFolder::remember(const QString& savedFile) const {
    QSettings settings(m_settings, QSettings::IniFormat);
    // Only the folder is stored: saving "/a/b/report.pdf" keeps "/a/b".
    settings.setValue(kKey, QFileInfo(savedFile).absolutePath());
}

// Example: " a/b. " becomes " a_b. " after the replacement and "a_b" after trimming; "..." becomes
// empty.
QString safeFileName(const QString& text) {
    QString name = text;
    for (QChar& c : name)
        if (c.unicode() < 0x20 || c.unicode() == 0x7f || QStringLiteral("/\\:*?\"<>|").contains(c))
            c = QLatin1Char('_');
    const auto trimmed = [](QChar c) { return c.isSpace() || c == QLatin1Char('.'); };
    qsizetype from = 0;
    qsizetype to = name.size();
    while (from < to && trimmed(name[from]))
        ++from;
    while (to > from && trimmed(name[to - 1]))
        --to;
    return name.mid(from, to - from);
}

QString savedFileOwner(const QString& profileName, const QString& displayName) {
    const QString display = safeFileName(displayName);
    // For profile "default" and display name "x/y" the owner is "x_y"; a display name with nothing
    // left after safeFileName, such as "..", keeps "default".
    return profileName == QStringLiteral("default") && !display.isEmpty() ? display : profileName;
}

} // namespace luneta
