#pragma once

#include <QString>
#include <QStringList>

namespace luneta {

enum class Answer { Yes, No, Cancel, Ok };

// YesNo has No as its default and Escape button: for questions about what cannot be undone.
// YesNoDefaultYes has Yes as its default and No as its Escape button: for an offer she mostly
// takes.
enum class Buttons { Ok, YesNoCancel, YesNo, YesNoDefaultYes };

// Every message box and file dialog goes through this interface, so that tests can answer
// them from a script.
class Dialogs {
public:
    virtual ~Dialogs() = default;
    // Input errors: one OK button. Details, when given, are shown only on asking, under the
    // box's "Подробнее" button: a library's own words for a failure the text names in Russian.
    virtual void warning(const QString& text, const QString& details = QString()) = 0;
    // Questions (question icon). Closing the box counts as Cancel.
    virtual Answer confirm(const QString& text, Buttons buttons) = 0;
    // After a successful command: one OK button.
    virtual void information(const QString& text) = 0;
    // The general error box for conversion and input/output errors; details as for warning().
    virtual void error(const QString& text, const QString& details = QString()) = 0;
    // A question whose buttons carry the given texts; returns the index of the one chosen.
    // Escape and closing the box choose the last. Details, when given, are shown only on
    // asking, under the box's "Подробнее" button: for lists too long for the question.
    virtual int choose(const QString& text, const QStringList& buttons,
                       const QString& details = QString()) = 0;
    // Asks for a file to save to; an empty result means the user cancelled.
    virtual QString saveFileName(const QString& title, const QString& suggestedName,
                                 const QString& filter) = 0;
    // Asks for a file to read; an empty result means the user cancelled.
    virtual QString openFileName(const QString& title, const QString& filter) = 0;
    // Asks for a password, the typing hidden; an empty result means the user cancelled.
    virtual QString password(const QString& text) = 0;
};

} // namespace luneta
