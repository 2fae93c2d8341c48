/*
 * Keeps each window's geometry between runs in an INI file under the key "<name>/geometry". Every
 * restore and save opens that file anew through QSettings, so the object holds nothing but the
 * path.
 */
#include "platform/WindowPlacement.h"

#include "platform/SaveFolder.h"

#include <QSettings>
#include <QWidget>

namespace luneta {

WindowPlacement::WindowPlacement(const QString& folder) : m_path(settingsFile(folder)) {}

void WindowPlacement::restore(QWidget& window, const QString& name) const {
    const QSettings settings(m_path, QSettings::IniFormat);
    const QByteArray geometry = settings.value(name + QStringLiteral("/geometry")).toByteArray();
    // An absent key reads as an empty array, so a window never saved keeps its current geometry.
    if (!geometry.isEmpty())
        window.restoreGeometry(geometry);
}

void WindowPlacement::save(const QWidget& window, const QString& name) const {
    QSettings settings(m_path, QSettings::IniFormat);
    settings.setValue(name + QStringLiteral("/geometry"), window.saveGeometry());
}

} // namespace luneta
