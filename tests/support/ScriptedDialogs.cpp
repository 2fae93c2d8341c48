/*
 * Implements the scripted Dialogs. Every shown box is pushed onto m_shown with its kind and text,
 * and each question pops its answer from the front of the queue for its kind. The destructor fails
 * the test for leftover answers or for boxes never collected with take(). When no answer is
 * scripted, a question records a failure and returns a cancelling value, so the code under test
 * can still run on.
 */
#include "ScriptedDialogs.h"

#include <gtest/gtest.h>

namespace luneta::test {

ScriptedDialogs::~ScriptedDialogs() {
    // These run when the fixture is destroyed, so every scripted answer must be used and every box
    // collected before the test ends.
    EXPECT_TRUE(m_answers.empty()) << "scripted answers were not used";
    EXPECT_TRUE(m_choices.empty()) << "scripted choices were not used";
    EXPECT_TRUE(m_fileNames.empty()) << "scripted file names were not used";
    EXPECT_TRUE(m_passwords.empty()) << "scripted passwords were not used";
    for (const ShownBox& box : m_shown)
        ADD_FAILURE() << "unexpected box: " << box.text.toStdString();
}

QList<ShownBox> ScriptedDialogs::take() {
    QList<ShownBox> shown;
    // Swapping empties m_shown, so the next take() returns only later boxes and the destructor no
    // longer reports these.
    shown.swap(m_shown);
    return shown;
}

void ScriptedDialogs::warning(const QString& text, const QString& details) {
    m_shown.push_back({Box::Warning, text});
    lastDetails = details;
}

Answer ScriptedDialogs::confirm(const QString& text, Buttons buttons) {
    // The box is recorded before the script is checked, so an unscripted question still shows up
    // in take().
    m_shown.push_back({Box::Confirm, text});
    lastButtons = buttons;
    if (m_answers.empty()) {
        ADD_FAILURE() << "unscripted question: " << text.toStdString();
        return Answer::Cancel;
    }
    const Answer a = m_answers.front();
    m_answers.pop_front();
    return a;
}

void ScriptedDialogs::information(const QString& text) {
    m_shown.push_back({Box::Information, text});
}

void ScriptedDialogs::error(const QString& text, const QString& details) {
    m_shown.push_back({Box::Error, text});
    lastDetails = details;
}

int ScriptedDialogs::choose(const QString& text, const QStringList& buttons,
                            const QString& details) {
    m_shown.push_back({Box::Choice, text});
    lastChoices = buttons;
    lastDetails = details;
    if (m_choices.empty()) {
        ADD_FAILURE() << "unscripted question: " << text.toStdString();
        // Falls back to the last button; with an empty button list this is -1.
        return static_cast<int>(buttons.size()) - 1;
    }
    const auto [chosen, meanwhile] = m_choices.front();
    m_choices.pop_front();
    // Runs after the box is recorded and before the answer is returned, so the caller sees these
    // changes when it resumes.
    if (meanwhile)
        meanwhile();
    // A scripted index outside the buttons is still returned after the failure is reported.
    EXPECT_TRUE(chosen >= 0 && chosen < buttons.size()) << "no button " << chosen;
    return chosen;
}

QString ScriptedDialogs::saveFileName(const QString&, const QString& suggestedName,
                                      const QString&) {
    m_shown.push_back({Box::SaveDialog, suggestedName});
    // Both file dialogs draw from the single m_fileNames queue, in the order they are called.
    return fileName("save");
}

QString ScriptedDialogs::openFileName(const QString& title, const QString&) {
    m_shown.push_back({Box::OpenDialog, title});
    return fileName("open");
}

QString ScriptedDialogs::password(const QString& text) {
    m_shown.push_back({Box::Password, text});
    if (m_passwords.empty()) {
        ADD_FAILURE() << "unscripted password box";
        return {};
    }
    const QString password = m_passwords.front();
    m_passwords.pop_front();
    return password;
}

QString ScriptedDialogs::fileName(const char* dialog) {
    if (m_fileNames.empty()) {
        ADD_FAILURE() << "unscripted " << dialog << " dialog";
        return {};
    }
    const QString name = m_fileNames.front();
    m_fileNames.pop_front();
    return name;
}

} // namespace luneta::test
