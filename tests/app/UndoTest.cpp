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
    QAction& redo() { return *form->RedoLast; }
    void clearDiary() {
        dialogs.answer(Answer::Yes);
        form->ui->BitBtn3->click();
        ASSERT_EQ(shownRows(), 0);
        dialogs.take();
    }

    QList<QStringList> before;
};

} // namespace

TEST_F(UndoTest, EveryChangeIsAStepBackAndForthAndASaveKeepsThem) {
    EXPECT_EQ(undo().text(), QStringLiteral("Отменить: добавление строки 03.11.2007"));
    EXPECT_FALSE(redo().isEnabled());
    EXPECT_EQ(redo().text(), QStringLiteral("Повторить"));

    clearDiary();
    EXPECT_EQ(undo().text(), QStringLiteral("Отменить: очистку дневника"));
    undo().trigger();
    EXPECT_EQ(diaryShown(), before) << "the rows with their note and mark";
    EXPECT_EQ(form->uiOptions->List_mes->count(), 1);
    EXPECT_EQ(redo().text(), QStringLiteral("Повторить: очистку дневника"));
    redo().trigger();
    EXPECT_EQ(shownRows(), 0);
    undo().trigger();
    EXPECT_EQ(diaryShown(), before);

    form->ui->SG1->setRow(2);
    dialogs.answer(Answer::Yes);
    form->ui->BitBtn4->click();
    dialogs.take();
    EXPECT_EQ(undo().text(), QStringLiteral("Отменить: удаление строки 02.11.2007"));
    // A save is no end of the history.
    form->ui->N3->trigger();
    dialogs.take();
    EXPECT_TRUE(undo().isEnabled());
    undo().trigger();
    EXPECT_EQ(diaryShown(), before);
    EXPECT_EQ(dialogs.take(), QList<ShownBox>{});

    // Step by step back past the adds; a new change then drops what was undone.
    undo().trigger();
    EXPECT_EQ(shownRows(), 2);
    EXPECT_EQ(undo().text(), QStringLiteral("Отменить: добавление строки 02.11.2007"));
    EXPECT_EQ(redo().text(), QStringLiteral("Повторить: добавление строки 03.11.2007"));
    addQuietly(QDate(2007, 11, 4), "36,7", {}, false);
    EXPECT_FALSE(redo().isEnabled());

    // Start dates are steps too.
    form->ui->N8->trigger();
    form->uiOptions->DateMes->setDate(QDate(2007, 11, 26));
    form->uiOptions->Button1->click();
    form->uiOptions->Button6->click();
    EXPECT_EQ(form->uiOptions->List_mes->count(), 2);
    EXPECT_EQ(undo().text(),
              QStringLiteral("Отменить: добавление даты начала месячных 26.11.2007"));
    undo().trigger();
    EXPECT_EQ(form->uiOptions->List_mes->count(), 1);

    // Back to the load, where nothing is left to undo.
    while (undo().isEnabled())
        undo().trigger();
    EXPECT_EQ(shownRows(), 0);
    EXPECT_EQ(undo().text(), QStringLiteral("Отменить"));

    // A load starts the history anew.
    redo().trigger();
    form->Button12Click();
    EXPECT_FALSE(undo().isEnabled());
    EXPECT_FALSE(redo().isEnabled());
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

    // In a field with no typing of its own to take back, the keys undo and redo the diary.
    form->ui->SG1->setRow(2);
    dialogs.answer(Answer::Yes);
    form->ui->BitBtn4->click();
    dialogs.take();
    QWidget* field = form->ui->MaskTempricha;
    field->setFocus();
    QTest::keyClick(field, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(diaryShown(), before);
    QTest::keyClick(field, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(shownRows(), 2);
    form->ui->DateL->setFocus();
    QTest::keyClick(form->ui->DateL, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(diaryShown(), before);
}
