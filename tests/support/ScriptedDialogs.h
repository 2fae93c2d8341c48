#pragma once

#include "platform/Dialogs.h"

#include <QList>
#include <QString>
#include <deque>
#include <functional>
#include <utility>

namespace luneta::test {

enum class Box { Warning, Confirm, Choice, Information, Error, SaveDialog, OpenDialog, Password };

struct ShownBox {
    Box kind;
    QString text;
    bool operator==(const ShownBox&) const = default;
};

// Records every box and answers questions from a script. A question nobody scripted, an
// answer nobody used or a box the test did not look at fails the test.
class ScriptedDialogs final : public Dialogs {
public:
    ~ScriptedDialogs() override;

    void answer(Answer a) { m_answers.push_back(a); }
    // The button a question with button texts of its own is answered with.
    // `meanwhile` runs while the box is open, before the answer: what changes as she reads it.
    void answerChoice(int button, std::function<void()> meanwhile = {}) {
        m_choices.push_back({button, std::move(meanwhile)});
    }
    // The name either file dialog answers with; an empty one cancels.
    void answerFileName(const QString& name) { m_fileNames.push_back(name); }
    // The password a password box answers with; an empty one cancels.
    void answerPassword(const QString& password) { m_passwords.push_back(password); }
    // The boxes shown since the last call.
    QList<ShownBox> take();

    // The details of this and of the other boxes are kept in lastDetails.
    void warning(const QString& text, const QString& details = QString()) override;
    Answer confirm(const QString& text, Buttons buttons) override;
    void information(const QString& text) override;
    void error(const QString& text, const QString& details = QString()) override;
    int choose(const QString& text, const QStringList& buttons,
               const QString& details = QString()) override;
    // Recorded with the suggested name.
    QString saveFileName(const QString& title, const QString& suggestedName,
                         const QString& filter) override;
    // Recorded with its title.
    QString openFileName(const QString& title, const QString& filter) override;
    QString password(const QString& text) override;

    Buttons lastButtons = Buttons::Ok;
    QStringList lastChoices;
    QString lastDetails;

private:
    QString fileName(const char* dialog);

    std::deque<Answer> m_answers;
    std::deque<std::pair<int, std::function<void()>>> m_choices;
    std::deque<QString> m_fileNames;
    std::deque<QString> m_passwords;
    QList<ShownBox> m_shown;
};

} // namespace luneta::test
