#pragma once

#include "platform/Dialogs.h"

class QWidget;

namespace luneta {

class SaveFolder;

// Message boxes with Russian titles; the standard buttons are translated by Qt's own Russian
// catalogue, which the program installs at start.
class QtDialogs final : public Dialogs {
public:
    void setParentWindow(QWidget* parent) { m_parent = parent; }
    // Where save dialogs open, and what they remember; without one they open in the current
    // folder.
    void setSaveFolder(const SaveFolder* folder) { m_saveFolder = folder; }

    void warning(const QString& text, const QString& details = QString()) override;
    Answer confirm(const QString& text, Buttons buttons) override;
    void information(const QString& text) override;
    void error(const QString& text, const QString& details = QString()) override;
    int choose(const QString& text, const QStringList& buttons,
               const QString& details = QString()) override;
    QString saveFileName(const QString& title, const QString& suggestedName,
                         const QString& filter) override;
    QString openFileName(const QString& title, const QString& filter) override;
    QString password(const QString& text) override;

private:
    QWidget* m_parent = nullptr;
    const SaveFolder* m_saveFolder = nullptr;
};

} // namespace luneta
