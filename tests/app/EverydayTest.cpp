#include "platform/Conversions.h"
#include "platform/TrayIcon.h"
#include "platform/WindowPlacement.h"
#include "results/ShiftRule.h"

#include "FormFixture.h"

#include "ui_About.h"
#include "ui_GBOptions.h"
#include "ui_Pedit.h"
#include "ui_Pprofil.h"
#include "ui_Premaind.h"
#include "ui_Psave.h"
#include "ui_Unit1.h"

#include <QBrush>
#include <QFont>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QtMath>

using namespace luneta;
using namespace luneta::test;

namespace {

// The main window after a first start, the clock at 28.11.2007 08:00.
class EverydayTest : public FormFixture {
protected:
    void SetUp() override {
        FormFixture::SetUp();
        form->FormActivate();
    }

    DiaryGrid& grid() { return *form->ui->SG1; }
    QListWidget& starts() { return *form->uiOptions->List_mes; }

    void addStart(QDate date) {
        form->uiOptions->DateMes->setDate(date);
        form->uiOptions->Button1->click();
    }

    QStringList cycleDays() {
        QStringList days;
        for (int r = 1; r <= form->shownDiary().count(); ++r)
            days << cell(2, r);
        return days;
    }
    // A cycle day as an edit leaves it.
    void setCycleDay(int r, const QString& day) {
        DiaryRow row = form->shownDiary().row(r);
        row.cycleDay = day;
        form->shownDiary().edit(r, row);
    }

    // The rows the grid shows out of step with the start dates: their cycle day in grey italics.
    QList<int> greyedRows() {
        QList<int> rows;
        for (int r = 1; r <= form->shownDiary().count(); ++r) {
            const QModelIndex day = grid().model()->index(r - 1, 2);
            if (day.data(Qt::FontRole).value<QFont>().italic() &&
                day.data(Qt::ForegroundRole).value<QBrush>().color() == QColor(128, 128, 128))
                rows << r;
        }
        return rows;
    }
    QString toolTip(int r, int column) {
        return grid().model()->index(r - 1, column).data(Qt::ToolTipRole).toString();
    }
    static QString outOfStep(const char* counted) {
        return QStringLiteral("День цикла не совпадает с датами начала месячных (по ним это %1-й "
                              "день): пересчитайте дни цикла в меню «Настройки».")
            .arg(QString::fromLatin1(counted));
    }

    static QString recountQuestion(const char* rows) {
        return QStringLiteral("Пересчитать дни цикла для %1 дневника?")
            .arg(QString::fromUtf8(rows));
    }
};

// Counted from a start on 29.10.2007 with cycles of 28 days.
const QList<QStringList> kRows{
    {"01.11.2007", "09:00", "4", "36,4", ""},
    {"05.11.2007", "09:00", "8", "36,5", ""},
    {"27.11.2007", "09:00", "2", "36,9", ""},
};

} // namespace

TEST_F(EverydayTest, TheRowThatChangedIsSelected) {
    form->shownDiary().addStartDate(QStringLiteral("01.11.2007"));
    putDiary(kRows);
    form->ui->MaskTempricha->setText(QStringLiteral("36,6"));
    form->ui->DateL->setDate(QDate(2007, 11, 3));
    form->ui->BitBtn1->click();
    EXPECT_EQ(grid().row(), 2) << "the added row, not the last one";
    EXPECT_EQ(cell(0, 2), QStringLiteral("03.11.2007"));

    grid().setRow(4);
    form->ui->DateL->setDate(QDate(2007, 11, 1));
    dialogs.answer(Answer::Yes);
    form->ui->BitBtn1->click();
    dialogs.take();
    EXPECT_EQ(grid().row(), 1) << "the replaced row";
}

TEST_F(EverydayTest, ChangedStartDatesOfferToRecountTheRowsThatWouldChange) {
    form->shownDiary().addStartDate(QStringLiteral("29.10.2007"));
    putDiary(kRows);
    form->ui->N8->trigger();
    // A start on 01.11 counts every row differently.
    dialogs.answer(Answer::No);
    addStart(QDate(2007, 11, 1));
    EXPECT_EQ(dialogs.take(), (QList<ShownBox>{{Box::Confirm, recountQuestion("3 строк")}}));
    EXPECT_EQ(dialogs.lastButtons, Buttons::YesNoDefaultYes) << "Enter recounts";
    EXPECT_EQ(cycleDays(), (QStringList{"4", "8", "2"})) << "No changes nothing";

    dialogs.answer(Answer::No);
    form->ui->RecountCycleDays->trigger();
    dialogs.answer(Answer::Yes);
    form->ui->RecountCycleDays->trigger();
    EXPECT_EQ(dialogs.take(), (QList<ShownBox>{{Box::Confirm, recountQuestion("3 строк")},
                                               {Box::Confirm, recountQuestion("3 строк")}}));
    EXPECT_EQ(cycleDays(), (QStringList{"1", "5", "27"}));

    // Nothing to recount: no question when a date is added, a notice when asked from the menu.
    addStart(QDate(2006, 1, 1));
    EXPECT_EQ(dialogs.take(), QList<ShownBox>{});
    form->ui->RecountCycleDays->trigger();
    EXPECT_EQ(dialogs.take(),
              (QList<ShownBox>{{Box::Information,
                                "Дни цикла всех строк дневника уже посчитаны по настройкам."}}));

    // Removing a start date offers the count without it; only the rows it changes count.
    setCycleDay(3, QStringLiteral("2"));
    starts().setCurrentRow(1);
    dialogs.answer(Answer::Yes); // delete the date
    dialogs.answer(Answer::Yes); // recount
    form->uiOptions->Button2->click();
    EXPECT_EQ(dialogs.take(),
              (QList<ShownBox>{{Box::Confirm, "Вы действительно хотите удалить данную дату?"},
                               {Box::Confirm, recountQuestion("2 строк")}}));
    EXPECT_EQ(cycleDays(), (QStringList{"4", "8", "2"}));

    setCycleDay(3, QStringLiteral("1"));
    dialogs.answer(Answer::Yes);
    form->ui->RecountCycleDays->trigger();
    EXPECT_EQ(dialogs.take(), (QList<ShownBox>{{Box::Confirm, recountQuestion("1 строки")}}));
}

TEST_F(EverydayTest, RowsOutOfStepWithTheStartDatesAreGreyedUntilRecounted) {
    form->shownDiary().addStartDate(QStringLiteral("29.10.2007"));
    putDiary(kRows);
    EXPECT_EQ(greyedRows(), QList<int>{});

    // She keeps the old cycle days: the rows say so, with their texts as they were.
    form->ui->N8->trigger();
    dialogs.answer(Answer::No);
    addStart(QDate(2007, 11, 1));
    dialogs.take();
    EXPECT_EQ(greyedRows(), (QList<int>{1, 2, 3}));
    EXPECT_EQ(cycleDays(), (QStringList{"4", "8", "2"}));
    EXPECT_EQ(toolTip(3, 2), outOfStep("27"));

    // Without that date they are in step again.
    starts().setCurrentRow(1);
    dialogs.answer(Answer::Yes);
    form->uiOptions->Button2->click();
    EXPECT_EQ(dialogs.take(),
              (QList<ShownBox>{{Box::Confirm, "Вы действительно хотите удалить данную дату?"}}));
    EXPECT_EQ(greyedRows(), QList<int>{});
    EXPECT_EQ(toolTip(3, 2), QString());

    // The cycle length as she types it: 27.11 is day 30 of a cycle of 30; a length it cannot
    // count with marks nothing.
    QLineEdit* length = form->uiOptions->Elong;
    length->selectAll();
    QTest::keyClicks(length, QStringLiteral("30"));
    EXPECT_EQ(greyedRows(), QList<int>{3});
    QTest::keyClick(length, Qt::Key_Backspace);
    QTest::keyClick(length, Qt::Key_Backspace);
    EXPECT_EQ(greyedRows(), QList<int>{});
    QTest::keyClicks(length, QStringLiteral("28"));
    form->uiOptions->Button6->click();
    EXPECT_EQ(greyedRows(), QList<int>{});

    // A cycle day edited by hand is marked, and the mark moves down with its row.
    setCycleDay(2, QStringLiteral("9"));
    EXPECT_EQ(greyedRows(), QList<int>{2});
    addQuietly(QDate(2007, 11, 3), "36,6", {}, false);
    EXPECT_EQ(greyedRows(), QList<int>{3});
    EXPECT_EQ(toolTip(3, 2), outOfStep("8"));
    // The "нарушено" mark keeps its own look and words on the temperature.
    DiaryRow disturbed = form->shownDiary().row(3);
    disturbed.disturbed = true;
    form->shownDiary().edit(3, disturbed);
    EXPECT_EQ(toolTip(3, 3), QStringLiteral("Измерение нарушено"));
    EXPECT_EQ(toolTip(3, 2), outOfStep("8"));

    dialogs.answer(Answer::Yes);
    form->ui->RecountCycleDays->trigger();
    EXPECT_EQ(dialogs.take(), (QList<ShownBox>{{Box::Confirm, recountQuestion("1 строки")}}));
    EXPECT_EQ(greyedRows(), QList<int>{});
    EXPECT_EQ(cycleDays(), (QStringList{"4", "6", "8", "2"}));
}

TEST_F(EverydayTest, ALongCycleRunsOnToTheNextStartInsteadOfAPhantomCycle) {
    // Typed day by day with the start of 01.10.2007 alone: 29.10 became day 1 of a cycle that
    // never happened. Her period came on 01.11, after a cycle of 31 days.
    form->shownDiary().addStartDate(QStringLiteral("01.10.2007"));
    QList<DiaryEntry> diary;
    for (QDate day(2007, 10, 1); day <= QDate(2007, 10, 31); day = day.addDays(1)) {
        const int counted = int((QDate(2007, 10, 1).daysTo(day)) % 28) + 1;
        diary << DiaryEntry{dateText(day), QString::number(counted),
                            day.day() >= 21 ? QStringLiteral("37,0") : QStringLiteral("36,4")};
    }
    putDiary(diary, 28);
    form->ui->BitBtn2->click();
    EXPECT_EQ(form2.shifts().size(), 2) << "the phantom cycle 29.10 - 31.10";

    form->ui->N8->trigger();
    dialogs.answer(Answer::Yes);
    addStart(QDate(2007, 11, 1));
    EXPECT_EQ(dialogs.take(), (QList<ShownBox>{{Box::Confirm, recountQuestion("3 строк")}}));
    form->uiOptions->Button6->click();
    EXPECT_EQ(cycleDays().mid(27), (QStringList{"28", "29", "30", "31"}));
    for (QDate day(2007, 11, 1); day <= QDate(2007, 11, 10); day = day.addDays(1))
        addQuietly(day, "36,4", {}, false);
    EXPECT_EQ(cycleDays().mid(30, 2), (QStringList{"31", "1"}));

    form->ui->BitBtn2->click();
    ASSERT_EQ(form2.shifts().size(), 2);
    const ShiftCycle& first = form2.shifts()[0];
    EXPECT_EQ(first.calendarDays, 31);
    EXPECT_EQ(first.highPhaseDays, 11);
    EXPECT_TRUE(shiftHints(form2.shifts()).isEmpty()) << "a high phase of 11 days is not short";
}

TEST_F(EverydayTest, NextPeriodLineFollowsTheSettings) {
    // A first start: no start date to count the cycle day from.
    EXPECT_EQ(
        form->ui->NextPeriodLabel->text(),
        QStringLiteral("Добавьте дату начала месячных в настройках, и здесь появится день цикла."));
    form->ui->N8->trigger();
    addStart(QDate(2007, 10, 30));
    form->uiOptions->Button6->click();
    // Too few cycles of her own: the fertile days by the calendar estimate, day 14 of 28 and
    // seven days either side.
    EXPECT_EQ(form->ui->NextPeriodLabel->text(),
              QStringLiteral("Сегодня 2-й день цикла, следующие месячные около 25.12.2007. "
                             "Фертильные дни по календарному методу: 03.12\u201317.12."));
    // A finished cycle of 30 days.
    addStart(QDate(2007, 9, 30));
    EXPECT_EQ(form->ui->NextPeriodLabel->text(),
              QStringLiteral("Сегодня 2-й день цикла, следующие месячные около 27.12.2007. "
                             "Фертильные дни по календарному методу: 05.12\u201319.12."));
    // Cycles that vary give a range; the longest line still shows whole under the diary.
    addStart(QDate(2007, 8, 25));
    QLabel* line = form->ui->NextPeriodLabel;
    ASSERT_TRUE(line->text().contains(QStringLiteral(" – ")));
    EXPECT_LE(line->heightForWidth(line->width()), line->height()) << line->text().toStdString();
    // Settings it cannot count with leave the line empty, without a box.
    form->uiOptions->Elong->setText(QStringLiteral("0"));
    form->uiOptions->Button6->click();
    EXPECT_EQ(form->ui->NextPeriodLabel->text(), QString());
    EXPECT_EQ(dialogs.take(), QList<ShownBox>{});
}

TEST_F(EverydayTest, TodaysLineIsThereAtTheNextStart) {
    putDiary(kRows);
    form->ui->N8->trigger();
    addStart(QDate(2007, 10, 29));
    form->uiOptions->Button6->click();
    const QString line = form->ui->NextPeriodLabel->text();
    ASSERT_TRUE(line.contains(QStringLiteral("Фертильные дни"))) << line.toStdString();
    form->ui->N3->trigger();
    dialogs.take();

    form = makeForm();
    form->FormActivate();
    EXPECT_EQ(form->shownDiary().count(), kRows.size());
    EXPECT_EQ(form->ui->NextPeriodLabel->text(), line);
}

TEST_F(EverydayTest, ReminderIsSkippedOnADayAlreadyMeasured) {
    form->ui->N11->trigger();
    form->uiReminder->Tremaind->setText(QStringLiteral("07:30"));
    form->uiReminder->CheckBox1->setChecked(true);
    form->uiReminder->CheckBox2->setChecked(true);
    form->uiReminder->BitBtn5->click();
    form->shownDiary().addStartDate(QStringLiteral("01.11.2007"));
    putDiary({{"28.11.2007", "09:00", "28", "36,6", ""}});

    clock.at = QDateTime(QDate(2007, 11, 28), QTime(7, 30, 0, 500));
    form->Timer1Timer();
    EXPECT_EQ(dialogs.take(), QList<ShownBox>{}) << "today has its row";
    EXPECT_TRUE(form->Timer1.isActive());
    EXPECT_EQ(form->CTI->imageIndex(), 1) << "still armed";

    clock.at = QDateTime(QDate(2007, 11, 29), QTime(7, 30, 0, 500));
    dialogs.answer(Answer::Ok);
    form->Timer1Timer();
    EXPECT_EQ(dialogs.take(),
              (QList<ShownBox>{{Box::Confirm, "Скоро время мерять базальную температуру"}}));
}

TEST_F(EverydayTest, TheWindowGrowsItsDiaryAndNeverNarrowsBelowItsDesign) {
    form->show();
    const QSize designed = form->size();
    const QRect grid = form->ui->SG1->geometry();
    const QRect bottom = form->ui->GroupBox2->geometry();

    EXPECT_GE(form->ui->SG1->columnWidth(0),
              form->ui->SG1->fontMetrics().horizontalAdvance(QStringLiteral("28.11.2007")) + 6)
        << "a date shows whole";

    form->resize(designed + QSize(200, 150));
    QCoreApplication::processEvents();
    EXPECT_EQ(form->ui->SG1->geometry(), grid.adjusted(0, 0, 200, 150));
    EXPECT_EQ(form->ui->GroupBox2->geometry(), bottom.translated(0, 150).adjusted(0, 0, 200, 0));
    const int noteColumn = form->ui->SG1->columnWidth(4);
    EXPECT_GT(noteColumn, 314) << "the notes take the width";
    // The overlay panels stay in the middle of the work area.
    form->ui->N8->trigger();
    EXPECT_NEAR(form->GBOptions->geometry().center().x(), form->ui->Panel1->geometry().center().x(),
                1);
    form->uiOptions->Button6->click();

    form->resize(designed - QSize(100, 0));
    QCoreApplication::processEvents();
    EXPECT_EQ(form->size(), designed);
    EXPECT_EQ(form->ui->SG1->geometry(), grid);
}

namespace {

// The main window on a small screen, at the scale factor the test runs with.
class WindowFit : public FormFixture {
protected:
    void SetUp() override {
        FormFixture::SetUp();
        form->FormActivate();
        form->show();
        QCoreApplication::processEvents();
    }

    void resizeTo(QSize size) {
        form->resize(size);
        QCoreApplication::processEvents();
    }
    // Where a widget lies in the window's work area.
    QRect inWork(const QWidget* widget) const {
        return {widget->mapTo(form->ui->centralwidget, QPoint()), widget->size()};
    }
};

} // namespace

TEST_F(WindowFit, TheMainWindowFitsA1366x768Screen) {
    // The screen less a task bar, in the window's pixels.
    const qreal ratio = form->devicePixelRatioF();
    const QSize screen(qFloor(1366 / ratio), qFloor((768 - 48) / ratio));
    const QSize least = form->minimumSize().expandedTo(form->minimumSizeHint());
    EXPECT_LE(least.width(), screen.width());
    EXPECT_LE(least.height(), screen.height());

    resizeTo(least);
    ASSERT_EQ(form->size(), least);
    const Ui::TForm1& ui = *form->ui;
    const QRect work = ui.centralwidget->rect();
    // Everything she works with whole and in view, and the diary showing a row.
    for (const QWidget* shown :
         std::initializer_list<const QWidget*>{ui.Panel2, ui.Padd, ui.SG1, ui.GroupBox2, ui.BitBtn2,
                                               ui.CalendarButton, ui.NextPeriodLabel}) {
        SCOPED_TRACE(shown->objectName().toStdString());
        EXPECT_TRUE(work.contains(inWork(shown)));
    }
    EXPECT_LE(inWork(ui.Padd).bottom(), inWork(ui.SG1).top());
    EXPECT_LE(inWork(ui.SG1).bottom(), inWork(ui.GroupBox2).top());
    EXPECT_GE(ui.SG1->viewport()->height(), ui.SG1->rowHeight(0));
    // So are the panels laid over it.
    form->uiProfile.build();
    form->uiReport.build();
    form->uiAbout.build();
    form->uiEdit.build();
    for (const QFrame* panel :
         {form->GBOptions, form->Pprofil, form->Premaind, form->Psave, form->About, form->Pedit}) {
        SCOPED_TRACE(panel->objectName().toStdString());
        EXPECT_TRUE(work.contains(panel->geometry()));
    }
}

TEST_F(WindowFit, ShortOfHeightTheDiaryGivesFirstThenTheBanner) {
    const QSize designed = form->size();
    const Ui::TForm1& ui = *form->ui;
    const int banner = ui.Panel3->height();
    const int grid = ui.SG1->height();
    const int gridLeast =
        ui.SG1->horizontalHeader()->height() + ui.SG1->rowHeight(0) + 2 * ui.SG1->frameWidth();

    resizeTo(designed - QSize(0, 30));
    EXPECT_EQ(ui.Panel3->height(), banner);
    EXPECT_EQ(ui.SG1->height(), grid - 30);

    resizeTo(designed - QSize(0, grid - gridLeast + 20));
    EXPECT_EQ(ui.SG1->height(), gridLeast);
    EXPECT_EQ(ui.Panel3->height(), banner - 20);
    EXPECT_EQ(inWork(ui.Padd).top(), banner - 20 + ui.Panel2->height()) << "the work moves up";

    resizeTo(designed);
    EXPECT_EQ(ui.Panel3->height(), banner);
    EXPECT_EQ(ui.SG1->height(), grid);
}

TEST_F(EverydayTest, WindowsComeBackWhereTheyWere) {
    const WindowPlacement placement(dir.path());
    QWidget first;
    first.resize(700, 520);
    first.move(40, 30);
    placement.save(first, QStringLiteral("main"));
    EXPECT_TRUE(dir.exists("luneta.ini"));
    EXPECT_FALSE(dir.exists("save.dat")) << "the data files are not touched";

    QWidget again;
    again.resize(100, 100);
    placement.restore(again, QStringLiteral("main"));
    EXPECT_EQ(again.size(), QSize(700, 520));
    QWidget fresh;
    fresh.resize(123, 45);
    placement.restore(fresh, QStringLiteral("results"));
    EXPECT_EQ(fresh.size(), QSize(123, 45)) << "a first run leaves the window as designed";
}

TEST_F(EverydayTest, ANewCyclesSignsBeforeHerFirstMeasurementLeaveTheLastCycleOpen) {
    // Cycle 1 from 24.10.2007 with f, S, S+ on days 10–12 and a rise from day 15; cycle 2 from
    // 21.11.2007 with five bleeding days and «сухо» on days 6–8, and no temperature yet.
    QList<DiaryEntry> diary;
    for (int day = 1; day <= 28; ++day)
        diary << DiaryEntry{dateText(QDate(2007, 10, 23).addDays(day)), QString::number(day),
                            day >= 15 ? QStringLiteral("36,8") : QStringLiteral("36,4")};
    putDiary(diary, 28);
    form->shownDiary().addStartDate(QStringLiteral("24.10.2007"));
    form->shownDiary().addStartDate(QStringLiteral("21.11.2007"));
    const Mucus first[] = {Mucus::Wet, Mucus::Creamy, Mucus::Stretchy};
    for (int i = 0; i < 3; ++i)
        form->shownDiary().setObservations(QDate(2007, 11, 2).addDays(i), {.mucus = first[i]});
    for (int i = 0; i < 5; ++i)
        form->shownDiary().setObservations(QDate(2007, 11, 21).addDays(i),
                                           {.bleeding = Bleeding::Medium});
    for (int i = 0; i < 3; ++i)
        form->shownDiary().setObservations(QDate(2007, 11, 26).addDays(i), {.mucus = Mucus::Dry});

    const QString line = form->ui->NextPeriodLabel->text();
    EXPECT_FALSE(line.contains(QStringLiteral("закрылось"))) << line.toStdString();
    EXPECT_TRUE(line.contains(QStringLiteral("Фертильные дни по двойной проверке: 26.11")))
        << line.toStdString();
}
