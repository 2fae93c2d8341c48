/*
 * Tests the calendar window opened from the main form. It checks month navigation and Russian
 * titles under any default locale. It checks that a day click opens the edit panel, the entry
 * panel or nothing. It checks that cells follow changes to the diary and to the cycle length while
 * the window is open. The fixture activates the form, then gives the shown diary one start date
 * and two rows and a cycle length of 28 before any test opens the calendar.
 */
#include "calendar/CalendarWindow.h"
#include "app/ObservationControls.h"

#include "FormFixture.h"

#include "ui_Pedit.h"
#include "ui_Unit1.h"

#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTest>

using namespace luneta;
using namespace luneta::test;

namespace {

// The calendar opened from the main window over a small diary of November 2007, today 28.11.
class CalendarWindowTest : public FormFixture {
protected:
    void SetUp() override {
        FormFixture::SetUp();
        form->FormActivate();
        form->shownDiary().addStartDate(QStringLiteral("01.11.2007"));
        putDiary({{"02.11.2007", "09:00", "2", "36,5", "первая"},
                  {"10.11.2007", "09:00", "10", "36,6", ""}});
        form->uiOptions->Elong->setText(QStringLiteral("28"));
    }

    CalendarWindow& calendar() { return *form->calendar(); }
    // Only cells visible in the window count, so a date outside the shown grid gives null and
    // click() fails the test instead of clicking a hidden cell.
    CalendarDayCell* cellOf(QDate date) {
        for (CalendarDayCell* cell : calendar().cells())
            if (cell->isVisibleTo(&calendar()) && cell->day().date == date)
                return cell;
        return nullptr;
    }
    void click(QDate date) {
        CalendarDayCell* cell = cellOf(date);
        ASSERT_NE(cell, nullptr);
        QTest::mouseClick(cell, Qt::LeftButton);
    }
};

} // namespace

TEST_F(CalendarWindowTest, OpensOnTodaysMonthInRussianWhateverTheSystemLanguage) {
    const QLocale system;
    // US English is the default only while the click builds the window, so the Russian month names
    // must come from the window itself; restoring the locale keeps later tests unaffected.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    form->ui->CalendarButton->click();
    QLocale::setDefault(system);

    ASSERT_NE(form->calendar(), nullptr);
    EXPECT_TRUE(calendar().isVisible());
    EXPECT_EQ(calendar().windowTitle(), QStringLiteral("Календарь"));
    EXPECT_EQ(calendar().title()->text(), QStringLiteral("Ноябрь 2007"));
    // The grid starts on the Monday before 1 November 2007, a Thursday, which is 29 October.
    EXPECT_EQ(calendar().month().days.front().date, QDate(2007, 10, 29)); // a Monday
    EXPECT_TRUE(cellOf(QDate(2007, 11, 28))->day().today);

    // Two steps forward and three back go November, December, January, December, November,
    // October; the today button then returns to November.
    calendar().nextButton()->click();
    EXPECT_EQ(calendar().title()->text(), QStringLiteral("Декабрь 2007"));
    calendar().nextButton()->click();
    calendar().previousButton()->click();
    calendar().previousButton()->click();
    calendar().previousButton()->click();
    EXPECT_EQ(calendar().title()->text(), QStringLiteral("Октябрь 2007"));
    calendar().todayButton()->click();
    EXPECT_EQ(calendar().title()->text(), QStringLiteral("Ноябрь 2007"));
    EXPECT_FALSE(calendar().legendTexts().isEmpty());

    // The menu opens the same window.
    calendar().hide();
    form->ui->Calendar->trigger();
    EXPECT_TRUE(calendar().isVisible());
}

TEST_F(CalendarWindowTest, AClickOpensTheEntryOfThatDate) {
    form->ui->CalendarButton->click();

    // A day with a row: its edit panel.
    click(QDate(2007, 11, 10));
    // isVisibleTo checks the panel against the form, whether or not the form itself is on screen.
    EXPECT_TRUE(form->Pedit->isVisibleTo(form.get()));
    EXPECT_EQ(form->uiEdit->DateTimePicker1->date(), QDate(2007, 11, 10));
    EXPECT_EQ(form->uiEdit->MaskEdit1->text(), QStringLiteral("36,6"));
    // While a panel is open the entry waits for it.
    click(QDate(2007, 11, 12));
    EXPECT_EQ(form->uiEdit->DateTimePicker1->date(), QDate(2007, 11, 10));
    form->uiEdit->Button14->click(); // "Отмена"
    ASSERT_FALSE(form->Pedit->isVisibleTo(form.get()));

    // A day without one: the entry panel set to it.
    click(QDate(2007, 11, 12));
    EXPECT_FALSE(form->Pedit->isVisibleTo(form.get()));
    EXPECT_EQ(form->ui->DateL->date(), QDate(2007, 11, 12));

    // The future cannot be entered.
    click(QDate(2007, 11, 29));
    EXPECT_EQ(form->ui->DateL->date(), QDate(2007, 11, 12));
    EXPECT_EQ(dialogs.take(), QList<ShownBox>{});
}

TEST_F(CalendarWindowTest, AnEmptyDayOpensAnEmptyEntry) {
    const QDate empty(2007, 11, 12);
    // Observations for a day without a row: the click must load them while clearing everything
    // else.
    const DayObservations recorded{.bleeding = Bleeding::Medium};
    form->shownDiary().setObservations(empty, recorded);
    form->ui->CalendarButton->click();
    // What she typed for today, or for that very day, and did not add.
    for (const QDate typedFor : {today(), empty}) {
        SCOPED_TRACE(typedFor.toString(Qt::ISODate).toStdString());
        form->ui->DateL->setDate(typedFor);
        form->ui->MaskTempricha->setText(QStringLiteral("36,3"));
        setMemoText(form->ui->DopInfo, QStringLiteral("простуда"));
        form->ui->DisturbedBox->setChecked(true);
        form->ui->IntimacyBox->setChecked(true);

        click(empty);
        EXPECT_EQ(form->ui->DateL->date(), empty);
        // The temperature mask's empty text.
        EXPECT_EQ(maskText(form->ui->MaskTempricha), QStringLiteral("  , "));
        EXPECT_EQ(memoText(form->ui->DopInfo), QString());
        EXPECT_FALSE(form->ui->DisturbedBox->isChecked());
        EXPECT_EQ((ObservationControls{form->ui->BleedingBox, form->ui->MucusBox,
                                       form->ui->OvulationTestBox, form->ui->IntimacyBox}
                       .chosen()),
                  recorded);

        // «Добавить» records no temperature she never measured.
        form->ui->BitBtn1->click();
        EXPECT_EQ(dialogs.take(),
                  (QList<ShownBox>{{Box::Warning, QStringLiteral("Не введена температура.")}}));
        EXPECT_FALSE(form->shownDiary().holdsDate(empty));
    }
}

TEST_F(CalendarWindowTest, FollowsTheDiaryAndTheSettingsWhileOpen) {
    form->ui->CalendarButton->click();
    EXPECT_TRUE(cellOf(QDate(2007, 11, 12))->day().temperature.isEmpty());

    // cellOf is called again after the add, so the cell read shows the state after the update.
    addQuietly(QDate(2007, 11, 12), "36,7", QStringLiteral("простуда"), true);
    const CalendarDay& added = cellOf(QDate(2007, 11, 12))->day();
    EXPECT_EQ(added.temperature, QStringLiteral("36,7"));
    EXPECT_EQ(added.note, QStringLiteral("простуда"));
    EXPECT_TRUE(added.disturbed);
    EXPECT_TRUE(cellOf(QDate(2007, 11, 12))->toolTip().contains(QStringLiteral("простуда")));

    form->shownDiary().setObservations(QDate(2007, 11, 14), {.bleeding = Bleeding::Medium});
    EXPECT_EQ(cellOf(QDate(2007, 11, 14))->day().observations.bleeding, Bleeding::Medium);

    // The next period moves with the cycle length as she types it: with one start date, it is
    // counted from the settings.
    const auto expectedOn = [&] {
        for (const CalendarDay& day : calendar().month().days)
            if (day.expectedPeriod)
                return day.date;
        return QDate();
    };
    // The expected date falls in December, so that month is shown while the length is typed.
    calendar().nextButton()->click();
    form->uiOptions->Elong->setText(QStringLiteral("30"));
    // 1 November plus 30 days is 1 December; with 32 it is 3 December, with no reopening needed.
    EXPECT_EQ(expectedOn(), QDate(2007, 12, 1));
    form->uiOptions->Elong->setText(QStringLiteral("32"));
    EXPECT_EQ(expectedOn(), QDate(2007, 12, 3));
    calendar().previousButton()->click();

    // A start date added while the calendar is open marks its cell at once.
    form->shownDiary().addStartDate(QStringLiteral("20.11.2007"));
    EXPECT_TRUE(cellOf(QDate(2007, 11, 20))->day().cycleStart);
}
