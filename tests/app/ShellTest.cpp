/*
 * Drives the main window through the fixture's form and checks what a first start shows, how
 * overlay panels open and close, which panels are built only when first opened, which clicks reach
 * the web page and help, what a reset clears, and which row a load shows. Most tests call
 * FormActivate, or show the window so that activation runs, before checking anything. Dialog
 * answers are queued with dialogs.answer before the action that asks, and read back with
 * dialogs.take after it. shell.calls records each request sent out for the web page or for help.
 */
#include "platform/Fields.h"
#include "platform/TrayIcon.h"

#include "FormFixture.h"

#include "ui_About.h"
#include "ui_GBOptions.h"
#include "ui_Pedit.h"
#include "ui_Pprofil.h"
#include "ui_Premaind.h"
#include "ui_Psave.h"
#include "ui_Unit1.h"

#include <QTest>

using namespace luneta;
using namespace luneta::test;

namespace {

using ShellTest = FormFixture;

// Checks the four menus as one group: the test fails if some are enabled and others are not. It
// returns true only when all four menus and the work area Panel1 are enabled, so a false result
// alone does not say which of them was off.
bool menusEnabled(const Ui::TForm1& ui) {
    const bool all = ui.N7->menuAction()->isEnabled() && ui.N6->menuAction()->isEnabled() &&
                     ui.N9->menuAction()->isEnabled() && ui.N1->isEnabled();
    const bool none = !ui.N7->menuAction()->isEnabled() && !ui.N6->menuAction()->isEnabled() &&
                      !ui.N9->menuAction()->isEnabled() && !ui.N1->isEnabled();
    EXPECT_TRUE(all || none) << "the four menus must change together";
    return all && ui.Panel1->isEnabled();
}

} // namespace

TEST_F(ShellTest, FirstStartShowsTheDefaultProfile) {
    form->FormActivate();
    const Ui::TForm1& ui = *form->ui;
    EXPECT_EQ(ui.Label48->text(), QStringLiteral("default"));
    EXPECT_EQ(form->uiOptions->LEname->text(), QString());
    EXPECT_EQ(maskText(form->uiOptions->MaskTime), QStringLiteral("09:00"));
    EXPECT_EQ(form->uiOptions->Elong->text(), QStringLiteral("28"));
    EXPECT_EQ(form->uiOptions->List_mes->count(), 0);
    // The temperature mask keeps its literal comma and shows blanks where digits go, so an empty
    // input reads as two spaces, a comma and a space.
    EXPECT_EQ(maskText(ui.MaskTempricha), QStringLiteral("  , "));
    // Two rows: the header row 0 and one blank row 1, checked column by column below.
    EXPECT_EQ(gridRows(), 2);
    const QStringList headers{"Дата", "Время", "День цикла", "Температура",
                              "Дополнительная информация"};
    for (int c = 0; c < 5; ++c) {
        EXPECT_EQ(cell(c, 0), headers[c]);
        EXPECT_EQ(cell(c, 1), QString());
    }
    EXPECT_EQ(ui.DateL->date(), today());
    EXPECT_EQ(form->uiOptions->DateMes->date(), today());
    EXPECT_FALSE(form->Timer1.isActive());
    EXPECT_EQ(form->CTI->imageIndex(), 0);
    EXPECT_TRUE(menusEnabled(ui));
    // Activation writes profile.dat at once, 3140 bytes, but it writes no save.dat until the diary
    // is saved.
    EXPECT_EQ(dir.read("profile.dat").size(), 3140);
    EXPECT_FALSE(dir.exists("save.dat"));
}

TEST_F(ShellTest, ActivationRunsOnceAfterTheWindowIsShown) {
    form->show();
    // qWait(0) and processEvents let the activation queued by show run before the label is read.
    QTest::qWait(0);
    QCoreApplication::processEvents();
    EXPECT_EQ(form->ui->Label48->text(), QStringLiteral("default"));
    // Later activations do not reload: unsaved edits stay.
    form->uiOptions->LEname->setText(QStringLiteral("Мария"));
    // Hiding and showing again raises activation a second time. The name typed above surviving
    // proves the profile was not reloaded.
    form->hide();
    form->show();
    QCoreApplication::processEvents();
    EXPECT_EQ(form->uiOptions->LEname->text(), QStringLiteral("Мария"));
}

TEST_F(ShellTest, OverlayPanelsFollowTheProtocol) {
    form->FormActivate();
    // One diary row is put in first, so that a double click has a row to open in the edit panel.
    putDiary(QList<QStringList>{{"01.11.2007", "09:00", "1", "36,6", ""}});
    struct Case {
        const char* name;
        QFrame* panel;
        std::function<void()> open;
        std::function<void()> close;
    };
    Ui::TForm1& ui = *form->ui;
    const Case cases[] = {
        {"profiles", form->Pprofil, [&] { ui.N4->trigger(); },
         [&] { form->uiProfile->Button13->click(); }},
        {"settings", form->GBOptions, [&] { ui.N8->trigger(); },
         [&] { form->uiOptions->Button6->click(); }},
        {"reminder", form->Premaind, [&] { ui.N11->trigger(); },
         [&] { form->uiReminder->BitBtn5->click(); }},
        {"report", form->Psave,
         [&] {
             dialogs.answer(Answer::Ok); // too little data for results: the panel opens anyway
             ui.N2->trigger();
             // Empties the record of boxes shown while opening, so they do not reach the next
             // case's checks.
             dialogs.take();
         },
         [&] { form->uiReport->Button5->click(); }},
        {"about", form->About, [&] { ui.A1->trigger(); }, [&] { form->uiAbout->Button8->click(); }},
        {"edit", form->Pedit, [&] { form->SG1DblClick(); },
         [&] { form->uiEdit->Button14->click(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.open();
        // isVisibleTo the form rather than isVisible, because FormActivate alone does not show the
        // window.
        EXPECT_TRUE(c.panel->isVisibleTo(form.get()));
        // Opening any panel turns the four menus and the work area off together; closing it turns
        // them all back on.
        EXPECT_FALSE(menusEnabled(ui));
        EXPECT_TRUE(ui.Panel3->isEnabled()) << "the banner stays usable";
        EXPECT_TRUE(c.panel->isEnabled());
        c.close();
        EXPECT_FALSE(c.panel->isVisibleTo(form.get()));
        EXPECT_TRUE(menusEnabled(ui));
    }
    // The profiles frame is drawn with a 2-pixel line and the settings frame with a 3-pixel line.
    EXPECT_EQ(form->Pprofil->lineWidth(), 2);
    EXPECT_EQ(form->GBOptions->lineWidth(), 3);
}

TEST_F(ShellTest, RarelyUsedPanelsAreBuiltWhenFirstOpened) {
    form->show();
    QCoreApplication::processEvents();
    putDiary(QList<QStringList>{{"01.11.2007", "09:00", "1", "36,6", ""}});
    // None of these four panel UIs exists yet; the loop below shows that opening a panel builds it
    // and wires it.
    EXPECT_FALSE(form->uiProfile.isBuilt());
    EXPECT_FALSE(form->uiReport.isBuilt());
    EXPECT_FALSE(form->uiAbout.isBuilt());
    EXPECT_FALSE(form->uiEdit.isBuilt());
    Ui::TForm1& ui = *form->ui;
    const struct {
        const char* name;
        QFrame* panel;
        std::function<void()> open;
        std::function<QPushButton*()> closeButton;
    } cases[] = {
        {"profiles", form->Pprofil, [&] { ui.N4->trigger(); },
         [&] { return form->uiProfile->Button13; }},
        {"report", form->Psave,
         [&] {
             dialogs.answer(Answer::Ok);
             ui.N2->trigger();
             dialogs.take();
         },
         [&] { return form->uiReport->Button5; }},
        {"about", form->About, [&] { ui.A1->trigger(); }, [&] { return form->uiAbout->Button8; }},
        {"edit", form->Pedit, [&] { form->SG1DblClick(); }, [&] { return form->uiEdit->Button14; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.open();
        // The close button is fetched only after open, because before that the built UI is not
        // there to ask.
        QPushButton* close = c.closeButton();
        EXPECT_TRUE(close->isVisible()) << "built before the panel showed";
        // The gap between the two centres may be at most 2 pixels in Manhattan length, which
        // allows a pixel or two of rounding when centring.
        const QPoint offset = c.panel->geometry().center() - ui.Panel1->geometry().center();
        EXPECT_LE(offset.manhattanLength(), 2) << "in the middle of the work area";
        // A real mouse click on the built button. The panel hiding afterwards shows that the built
        // UI's handlers are connected.
        QTest::mouseClick(close, Qt::LeftButton);
        EXPECT_FALSE(c.panel->isVisible()) << "its handlers are connected";
    }
}

TEST_F(ShellTest, WebPageAndHelp) {
    form->FormActivate();
    form->ui->A1->trigger();
    EXPECT_FALSE(form->ui->N9->menuAction()->isEnabled()) << "no help while About is open";
    QTest::mouseClick(form->uiAbout->Label46, Qt::LeftButton);
    QTest::mouseClick(form->ui->Label47, Qt::LeftButton);
    QTest::mouseClick(form->ui->Image1, Qt::LeftButton);
    // The banner Panel3 itself is clicked at (400, 30). Together with the About label, Label47 and
    // Image1, that makes four clicks, and each one opens the web page.
    QTest::mouseClick(form->ui->Panel3, Qt::LeftButton, {}, QPoint(400, 30));
    form->uiAbout->Button8->click();
    form->ui->N5->trigger();
    const QString web = QStringLiteral("web ") + TForm1::kWebPage;
    // The expected log is in call order: four web openings with kWebPage, then help from N5 once
    // About is closed.
    EXPECT_EQ(shell.calls, (QStringList{web, web, web, web, QStringLiteral("help")}));
}

TEST_F(ShellTest, ResetInputsRestoresTheDefaults) {
    form->FormActivate();
    Ui::TForm1& ui = *form->ui;
    form->uiOptions->LEname->setText(QStringLiteral("Мария"));
    form->uiOptions->MaskTime->setText(QStringLiteral("07:15"));
    form->uiOptions->Elong->setText(QStringLiteral("31"));
    form->shownDiary().addStartDate(QStringLiteral("01.11.2007"));
    ui.MaskTempricha->setText(QStringLiteral("36,6"));
    ui.DopInfo->setPlainText(QStringLiteral("насморк"));
    // Three rows of x in all five columns, so the reset must drop rows and not only clear them.
    putDiary(QList<QStringList>(3, QStringList(5, QStringLiteral("x"))));
    ui.DateL->setDate(QDate(2007, 11, 2));
    form->uiReminder->CheckBox1->setChecked(true);

    // Called directly. The checks after it split the inputs into those put back to first-start
    // values and those it leaves as they were set.
    form->ResetInputs();

    EXPECT_EQ(form->uiOptions->LEname->text(), QString());
    EXPECT_EQ(maskText(form->uiOptions->MaskTime), QStringLiteral("09:00"));
    EXPECT_EQ(form->uiOptions->Elong->text(), QStringLiteral("28"));
    EXPECT_EQ(form->uiOptions->List_mes->count(), 0);
    EXPECT_EQ(maskText(ui.MaskTempricha), QStringLiteral("  , "));
    EXPECT_EQ(memoText(ui.DopInfo), QString());
    EXPECT_EQ(gridRows(), 2);
    for (int c = 0; c < 5; ++c)
        EXPECT_EQ(cell(c, 1), QString());
    EXPECT_EQ(cell(0, 0), QStringLiteral("Дата"));
    EXPECT_EQ(ui.DateL->date(), QDate(2007, 11, 2)) << "date pickers are left alone";
    EXPECT_TRUE(form->uiReminder->CheckBox1->isChecked()) << "reminder controls are left alone";
}

TEST_F(ShellTest, DoubleClickOnAnEmptyRowOpensNothing) {
    form->FormActivate();
    // With only the blank row there is no entry to edit, so Pedit stays hidden.
    form->SG1DblClick();
    EXPECT_FALSE(form->Pedit->isVisibleTo(form.get()));
}

TEST_F(ShellTest, ExitAsksTheCloseQuestion) {
    form->FormActivate();
    // Cancel is queued so that the exit stops after its question and the question can be
    // inspected.
    dialogs.answer(Answer::Cancel);
    form->ui->N1->trigger();
    EXPECT_EQ(dialogs.take(),
              (QList<ShownBox>{
                  {Box::Confirm, "Хотите ли сохранить последние изменение в вашем профиле?"}}));
    EXPECT_EQ(dialogs.lastButtons, Buttons::YesNoCancel);
}

TEST_F(ShellTest, TheLoadedDiaryShowsItsLastRow) {
    form->show();
    QCoreApplication::processEvents();
    QList<QStringList> rows;
    // 90 daily rows from 1 August 2007, with cycle day 1 to 28 repeating, make the grid far taller
    // than its viewport.
    for (int day = 0; day < 90; ++day)
        rows << QStringList{QDate(2007, 8, 1).addDays(day).toString(QStringLiteral("dd.MM.yyyy")),
                            "09:00", QString::number(day % 28 + 1), "36,6", ""};
    putDiary(rows);
    // Saves the rows so that Button12Click below has them to load; the saved message box is taken
    // and dropped.
    form->N3Click();
    dialogs.take();
    DiaryGrid* grid = form->ui->SG1;
    // Scrolled to the top first, so seeing the last row afterwards can only come from the load
    // scrolling down.
    grid->scrollToTop();

    form->Button12Click();
    QCoreApplication::processEvents();
    const QRect shown = grid->viewport()->rect();
    // Row 89 is the last of the 90 loaded.
    EXPECT_TRUE(shown.contains(grid->visualRect(grid->model()->index(89, 0)))) << "the last row";
    EXPECT_FALSE(shown.intersects(grid->visualRect(grid->model()->index(0, 0)))) << "not the first";
}
