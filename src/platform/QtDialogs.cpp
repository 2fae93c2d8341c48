/*
 * Implements the dialog interface with Qt's modal message boxes, file dialogs and input dialog,
 * each parented to the window set on the object. Warnings and errors share one helper that adds
 * the optional details section. Questions map the interface's button sets and answers onto Qt's
 * standard buttons. File dialogs start where the save-folder object says and report each chosen
 * file back to it, so the next dialog opens there.
 */
#include "platform/QtDialogs.h"

#include "platform/SaveFolder.h"

#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

namespace luneta {

namespace {

void show(QMessageBox::Icon icon, const QString& title, const QString& text, const QString& details,
          QWidget* parent) {
    QMessageBox box(icon, title, text, QMessageBox::Ok, parent);
    // An empty details string leaves the box without a details button.
    box.setDetailedText(details);
    box.exec();
}

} // namespace

void QtDialogs::warning(const QString& text, const QString& details) {
    show(QMessageBox::Warning, QStringLiteral("Предупреждение"), text, details, m_parent);
}

Answer QtDialogs::confirm(const QString& text, Buttons buttons) {
    // Buttons::Ok keeps this single button; the other sets replace it below.
    QMessageBox::StandardButtons shown = QMessageBox::Ok;
    if (buttons == Buttons::YesNoCancel)
        shown = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    else if (buttons == Buttons::YesNo || buttons == Buttons::YesNoDefaultYes)
        shown = QMessageBox::Yes | QMessageBox::No;
    QMessageBox box(QMessageBox::Question, QStringLiteral("Подтверждение"), text, shown, m_parent);
    if (buttons == Buttons::YesNo) {
        box.setDefaultButton(QMessageBox::No);
        box.setEscapeButton(QMessageBox::No);
    } else if (buttons == Buttons::YesNoDefaultYes) {
        box.setDefaultButton(QMessageBox::Yes);
        box.setEscapeButton(QMessageBox::No);
    } else if (buttons != Buttons::Ok) {
        box.setEscapeButton(QMessageBox::Cancel);
    }
    // Any result other than Yes, No or Ok maps to Cancel.
    switch (box.exec()) {
    case QMessageBox::Yes:
        return Answer::Yes;
    case QMessageBox::No:
        return Answer::No;
    case QMessageBox::Ok:
        return Answer::Ok;
    default:
        return Answer::Cancel;
    }
}

void QtDialogs::information(const QString& text) {
    QMessageBox::information(m_parent, QStringLiteral("Информация"), text);
}

void QtDialogs::error(const QString& text, const QString& details) {
    show(QMessageBox::Critical, QStringLiteral("Ошибка"), text, details, m_parent);
}

int QtDialogs::choose(const QString& text, const QStringList& buttons, const QString& details) {
    QMessageBox box(QMessageBox::Question, QStringLiteral("Подтверждение"), text,
                    QMessageBox::NoButton, m_parent);
    box.setDetailedText(details);
    QList<QAbstractButton*> shown;
    for (const QString& caption : buttons)
        shown << box.addButton(caption, QMessageBox::ActionRole);
    // Escape and closing choose the last button, so the list of captions must not be empty.
    box.setEscapeButton(shown.back());
    box.exec();
    // clickedButton() is null when no button was clicked, and indexOf reports that as -1, which
    // also counts as the last button: with three captions the result is 2.
    const qsizetype chosen = shown.indexOf(box.clickedButton());
    return static_cast<int>(chosen >= 0 ? chosen : shown.size() - 1);
}

QString QtDialogs::saveFileName(const QString& title, const QString& suggestedName,
                                const QString& filter) {
    const QString start = m_saveFolder ? m_saveFolder->startPath(suggestedName) : suggestedName;
    // The dialog itself asks nothing about overwriting an existing file.
    const QString chosen = QFileDialog::getSaveFileName(m_parent, title, start, filter, nullptr,
                                                        QFileDialog::DontConfirmOverwrite);
    // Only a chosen file is remembered; a cancel returns an empty string and leaves the remembered
    // folder as it was.
    if (m_saveFolder && !chosen.isEmpty())
        m_saveFolder->remember(chosen);
    return chosen;
}

QString QtDialogs::openFileName(const QString& title, const QString& filter) {
    // Not the current folder, which is the hidden data folder.
    const QString start = m_saveFolder ? m_saveFolder->startPath(QString()) : QString();
    const QString chosen = QFileDialog::getOpenFileName(m_parent, title, start, filter);
    if (m_saveFolder && !chosen.isEmpty())
        m_saveFolder->remember(chosen);
    return chosen;
}

QString QtDialogs::password(const QString& text) {
    // A cancel returns an empty string, which the interface reads as cancelled.
    return QInputDialog::getText(m_parent, QStringLiteral("Пароль"), text, QLineEdit::Password);
}

} // namespace luneta
