#include "platform/QtDialogs.h"

#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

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
    EXPECT_EQ(answerWithKey(Buttons::YesCancel, Qt::Key_Escape), Answer::Cancel);
}
