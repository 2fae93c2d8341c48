#include "FormFixture.h"

#include "ui_GBOptions.h"
#include "ui_Unit1.h"

#include <QAction>
#include <QTest>

using namespace luneta;
using namespace luneta::test;

namespace {

// The main window after a first start with three rows, a note, a marked day and a start date.
class UndoTest : public FormFixture {
protected:
    void SetUp() override {
        FormFixture::SetUp();
        form->FormActivate();
        dialogs.take();
        form->shownDiary().addStartDate(QStringLiteral("29.10.2007"));
        addQuietly(QDate(2007, 11, 1), "36,4", QStringLiteral("насморк"), true);
        addQuietly(QDate(2007, 11, 2), "36,5", {}, false);
        addQuietly(QDate(2007, 11, 3), "36,6", {}, false);
        before = diaryShown();
    }

    QList<QStringList> diaryShown() {
        QList<QStringList> rows;
        for (int r = 1; r <= shownRows(); ++r) {
            QStringList row;
            for (int c = 0; c < 5; ++c)
                row << cell(c, r);
            row << (shownDisturbed(r) ? "нарушено" : "");
            rows << row;
        }
        return rows;
    }
    int shownRows() { return form->shownDiary().count(); }
    QAction& undo() { return *form->UndoLast; }
    void clearDiary() {
        dialogs.answer(Answer::Yes);
        form->ui->BitBtn3->click();
        ASSERT_EQ(shownRows(), 0);
        dialogs.take();
    }

    QList<QStringList> before;
};

} // namespace

TEST_F(UndoTest, ClearingAndDeletingAreUndoneUntilTheNextSave) {
    EXPECT_FALSE(undo().isEnabled());
    EXPECT_EQ(undo().text(), QStringLiteral("Отменить"));

    clearDiary();
    EXPECT_TRUE(undo().isEnabled());
    EXPECT_EQ(undo().text(), QStringLiteral("Отменить: очистку дневника"));
    undo().trigger();
    EXPECT_EQ(diaryShown(), before) << "the rows with their note and mark";
    EXPECT_EQ(shownRows(), 3);
    EXPECT_EQ(form->uiOptions->List_mes->count(), 1);
    EXPECT_FALSE(undo().isEnabled()) << "one step back";

    form->ui->SG1->setRow(2);
    dialogs.answer(Answer::Yes);
    form->ui->BitBtn4->click();
    dialogs.take();
    EXPECT_EQ(undo().text(), QStringLiteral("Отменить: удаление строки 02.11.2007"));
    undo().trigger();
    EXPECT_EQ(diaryShown(), before);
    EXPECT_EQ(dialogs.take(), QList<ShownBox>{});

    // A save makes the change final.
    clearDiary();
    form->N3Click();
    dialogs.take();
    EXPECT_FALSE(undo().isEnabled());
    undo().trigger();
    EXPECT_EQ(shownRows(), 0);
}

TEST_F(UndoTest, LaterChangesAreDroppedOnlyOnYes) {
    clearDiary();
    addQuietly(QDate(2007, 11, 20), "36,7", {}, false);
    dialogs.answer(Answer::No);
    undo().trigger();
    EXPECT_EQ(dialogs.take(),
              (QList<ShownBox>{{Box::Confirm, "После этого дневник ещё менялся. Отменить очистку "
                                              "дневника вместе с более поздними изменениями?"}}));
    EXPECT_EQ(shownRows(), 1) << "No keeps the later row";
    dialogs.answer(Answer::Yes);
    undo().trigger();
    dialogs.take();
    EXPECT_EQ(diaryShown(), before);
}

TEST_F(UndoTest, CtrlZInTheWindowUndoesButAFieldKeepsItsOwnUndo) {
    form->show();
    QCoreApplication::processEvents();
    clearDiary();
    // In the note field Ctrl+Z undoes the typing there.
    form->ui->DopInfo->setFocus();
    QTest::keyClicks(form->ui->DopInfo, QStringLiteral("ab"));
    QTest::keyClick(form->ui->DopInfo, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(shownRows(), 0);
    // Elsewhere it undoes the clearing.
    form->ui->SG1->setFocus();
    QTest::keyClick(form->ui->SG1, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(diaryShown(), before);

    // Not while a panel is open over the diary.
    clearDiary();
    form->ui->N8->trigger();
    undo().trigger();
    EXPECT_EQ(shownRows(), 0);
    form->uiOptions->Button6->click();
    undo().trigger();
    EXPECT_EQ(diaryShown(), before);
}
