#include "platform/QtDialogs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <functional>
#include <gtest/gtest.h>

using namespace luneta;

namespace {

// Asks a real question and answers it with one key, as soon as the box is up.
Answer answerWithKey(Buttons buttons, Qt::Key key) {
    QTimer::singleShot(0, [key] {
        QWidget* box = QApplication::activeModalWidget();
        ASSERT_NE(box, nullptr);
        QTest::keyClick(box, key);
    });
    QtDialogs dialogs;
    return dialogs.confirm(QStringLiteral("Вопрос?"), buttons);
}

} // namespace

TEST(QtDialogs, DefaultAndEscapeAnswers) {
    // A question about what cannot be undone answers No unless Yes is chosen.
    EXPECT_EQ(answerWithKey(Buttons::YesNo, Qt::Key_Return), Answer::No);
    EXPECT_EQ(answerWithKey(Buttons::YesNo, Qt::Key_Escape), Answer::No);
    EXPECT_EQ(answerWithKey(Buttons::YesNoCancel, Qt::Key_Escape), Answer::Cancel);
}

namespace {

// Asks a real question with button texts of its own and acts on the box as soon as it is up.
int chooseWith(const std::function<void(QMessageBox*)>& act) {
    QTimer::singleShot(0, [act] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        act(box);
    });
    QtDialogs dialogs;
    return dialogs.choose(
        QStringLiteral("Что делать?"),
        {QStringLiteral("Первое"), QStringLiteral("Второе"), QStringLiteral("Отмена")});
}

void clickButton(QMessageBox* box, const char* text) {
    for (QAbstractButton* button : box->buttons())
        if (button->text() == QString::fromUtf8(text))
            return button->click();
    ADD_FAILURE() << "no button " << text;
}

} // namespace

TEST(QtDialogs, AChoiceAnswersWithTheIndexOfTheButton) {
    EXPECT_EQ(chooseWith([](QMessageBox* box) { clickButton(box, "Первое"); }), 0);
    EXPECT_EQ(chooseWith([](QMessageBox* box) { clickButton(box, "Второе"); }), 1);
    EXPECT_EQ(chooseWith([](QMessageBox* box) { QTest::keyClick(box, Qt::Key_Escape); }), 2)
        << "Escape chooses the last button";
    EXPECT_EQ(chooseWith([](QMessageBox* box) { box->close(); }), 2);
}
