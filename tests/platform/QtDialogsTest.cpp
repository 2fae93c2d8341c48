/*
 * Drives real modal message boxes from QtDialogs and checks what each call returns. Each helper
 * sets a zero-delay timer before the blocking call. The timer fires inside the box's own event
 * loop, finds the box as the active modal widget, and then presses a key, clicks a button or
 * closes the box, which ends the call. confirm, choose, warning and error are covered, including
 * the details button that choose adds when it is given details.
 */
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
    // Set before confirm is called. confirm does not return until the box is answered, so only an
    // event handled inside its loop can answer it.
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
    // Escape answers No while only Yes and No are offered. On the next line Cancel is among the
    // buttons, and Escape answers Cancel.
    EXPECT_EQ(answerWithKey(Buttons::YesNo, Qt::Key_Escape), Answer::No);
    EXPECT_EQ(answerWithKey(Buttons::YesNoCancel, Qt::Key_Escape), Answer::Cancel);
    // An offer she mostly takes answers Yes to Enter, and still No to Escape.
    EXPECT_EQ(answerWithKey(Buttons::YesNoDefaultYes, Qt::Key_Return), Answer::Yes);
    EXPECT_EQ(answerWithKey(Buttons::YesNoDefaultYes, Qt::Key_Escape), Answer::No);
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
    // The three texts become the buttons, and the returned number is the position of the clicked
    // one in this list: 0, 1 or 2.
    return dialogs.choose(
        QStringLiteral("Что делать?"),
        {QStringLiteral("Первое"), QStringLiteral("Второе"), QStringLiteral("Отмена")});
}

// Clicks the first button whose shown text equals `text`, which answers the box, and reports a
// failure when no button carries that text.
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
    // Closing the window gives the same index as Escape, that of the last button.
    EXPECT_EQ(chooseWith([](QMessageBox* box) { box->close(); }), 2);
}

TEST(QtDialogs, AChoiceShowsItsDetailsOnlyOnAsking) {
    QString details;
    qsizetype buttonsWithDetails = 0;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        details = box->detailedText();
        // Counted before anything is clicked: the two given buttons plus the details button make
        // 3.
        buttonsWithDetails = box->buttons().size();
        // The details button opens the details and answers nothing.
        for (QAbstractButton* button : box->buttons())
            if (button->text() != QStringLiteral("Да") &&
                button->text() != QStringLiteral("Отмена"))
                button->click();
        // The click on the details button, the one button with neither given text, left the box
        // open, so the question is still waiting for an answer.
        EXPECT_TRUE(box->isVisible());
        clickButton(box, "Отмена");
    });
    QtDialogs dialogs;
    EXPECT_EQ(dialogs.choose(QStringLiteral("Пропущено 2 столбца"),
                             {QStringLiteral("Да"), QStringLiteral("Отмена")},
                             QStringLiteral("mood.sad, mood.fine")),
              1);
    EXPECT_EQ(details, QStringLiteral("mood.sad, mood.fine"));
    EXPECT_EQ(buttonsWithDetails, 3);

    // Without a details text the box holds only the three given buttons, and its detailed text is
    // empty.
    EXPECT_EQ(chooseWith([](QMessageBox* box) {
                  EXPECT_EQ(box->detailedText(), QString());
                  EXPECT_EQ(box->buttons().size(), 3) << "no details button without details";
                  clickButton(box, "Второе");
              }),
              1);
}

TEST(QtDialogs, AWarningOrAnErrorCarriesTheLibrarysWordsBehindTheDetailsButton) {
    // Both kinds of box go through the same checks, once with details and once with none, where
    // the detailed text must come back empty.
    const std::function<void(QtDialogs&, const QString&, const QString&)> boxes[] = {
        [](QtDialogs& d, const QString& text, const QString& details) { d.warning(text, details); },
        [](QtDialogs& d, const QString& text, const QString& details) { d.error(text, details); },
    };
    for (const auto& show : boxes) {
        for (const QString& given : {QStringLiteral("disk I/O error"), QString()}) {
            QString text;
            QString details;
            QTimer::singleShot(0, [&] {
                auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                ASSERT_NE(box, nullptr);
                text = box->text();
                details = box->detailedText();
                box->accept();
            });
            QtDialogs dialogs;
            show(dialogs, QStringLiteral("Не удалось скопировать файл: ошибка ввода-вывода"),
                 given);
            EXPECT_EQ(text, QStringLiteral("Не удалось скопировать файл: ошибка ввода-вывода"));
            EXPECT_EQ(details, given);
        }
    }
}
