#pragma once

#include "platform/Dialogs.h"

#include <QList>
#include <QString>
#include <deque>

namespace luneta::test {

enum class Box { Warning, Confirm, Information, Error, SaveDialog };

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
    void answerFileName(const QString& name) { m_fileNames.push_back(name); }
    // The boxes shown since the last call.
    QList<ShownBox> take();

    void warning(const QString& text) override;
    Answer confirm(const QString& text, Buttons buttons) override;
    void information(const QString& text) override;
    void error(const QString& text) override;
    QString saveFileName(const QString& suggestedName, const QString& filter) override;

    Buttons lastButtons = Buttons::Ok;

private:
    std::deque<Answer> m_answers;
    std::deque<QString> m_fileNames;
    QList<ShownBox> m_shown;
};

} // namespace luneta::test
