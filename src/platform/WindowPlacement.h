#pragma once

#include <QString>

class QWidget;

namespace luneta {

// Each window's size and position between runs, in "luneta.ini" of the data folder; the data
// files are not touched.
class WindowPlacement {
public:
    explicit WindowPlacement(const QString& folder);

    // Puts the window where it was last time; a first run leaves it as it is.
    void restore(QWidget& window, const QString& name) const;
    void save(const QWidget& window, const QString& name) const;

private:
    QString m_path;
};

} // namespace luneta
