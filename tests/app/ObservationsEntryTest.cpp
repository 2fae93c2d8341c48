/*
 * Exercises how the main window takes, stores and shows a day's observations of bleeding, mucus,
 * ovulation test and intimacy: through the entry panel, the edit panel opened by a double click on
 * the grid, and the grid's sixth column. Each test drives the widgets, mostly through
 * ObservationControls or simulated keys, then checks the Diary behind the window and the message
 * boxes that `dialogs` recorded. Answers are queued on `dialogs` before the action that asks, and
 * `take()` is read afterwards to compare the boxes shown in order. The second fixture rebuilds the
 * form under two fonts and checks that the observation controls and grid column are not clipped or
 * overlapped.
 */
#include "app/ObservationControls.h"
#include "diary/Observations.h"
#include "platform/Fields.h"
#include "store/Records.h"

#include "ColouredPixels.h"
#include "FormFixture.h"

#include "ui_Pedit.h"
#include "ui_Unit1.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QTest>

using namespace luneta;
using namespace luneta::test;

namespace {

// The main window after start-up, with the start date 01.11.2007 and a cycle of 28 days.
class ObservationsEntryTest : public FormFixture {
protected:
    void SetUp() override {
        // The base set-up runs first because it provides `form`, which the next two lines use.
        FormFixture::SetUp();
        form->FormActivate();
        putStartDates({"01.11.2007"});
    }

    // Accessors for the generated UI of the main window and of the edit panel, and for the diary
    // the window currently shows.
    Ui::TForm1& ui() { return *form->ui; }
    Ui::Pedit& edit() { return *form->uiEdit; }
    Diary& diary() { return form->shownDiary(); }

    // Shows the form and makes it the active window so that the focus checks below read this
    // window's focus widget; processEvents lets the activation settle before the assertion.
    void showActive() {
        form->show();
        form->activateWindow();
        QCoreApplication::processEvents();
        ASSERT_TRUE(form->isActiveWindow());
    }

    // What the entry panel's controls show.
    DayObservations shownInEntry() const {
        // Goes through `form->ui` rather than ui() because ui() is not const and this helper is.
        return ObservationControls{form->ui->BleedingBox, form->ui->MucusBox,
                                   form->ui->OvulationTestBox, form->ui->IntimacyBox}
            .chosen();
    }
    // Puts the given observations into the four entry controls, overwriting whatever the panel
    // shows for the current date.
    void chooseInEntry(const DayObservations& observations) {
        ObservationControls{ui().BleedingBox, ui().MucusBox, ui().OvulationTestBox,
                            ui().IntimacyBox}
            .show(observations);
    }
    // The entry panel with a date, a temperature or none ("  , ") and observations, added.
    void addDay(QDate date, const QString& temperature, const DayObservations& observations) {
        // The date goes in before the observations because the panel reloads its controls when the
        // date changes, which would otherwise overwrite them.
        ui().DateL->setDate(date);
        ui().MaskTempricha->setText(temperature);
        chooseInEntry(observations);
        // BitBtn1 is the entry panel's add button; any boxes it raises are left in `dialogs` for
        // the caller.
        ui().BitBtn1->click();
    }

    // The focus after Tab from `field`.
    static QWidget* tabFrom(QWidget* field) {
        // Focus is set explicitly so the Tab starts from `field` whatever had focus before.
        field->setFocus();
        QTest::keyClick(field, Qt::Key_Tab);
        return QApplication::focusWidget();
    }

    // Builds the confirmation that asks whether `date` should be marked as the first day of a
    // period, in the exact wording the form is expected to show.
    static QString question(const char* date) {
        return QStringLiteral("Отметить %1 как первый день месячных?")
            .arg(QString::fromLatin1(date));
    }
};

// Checks the Tab order through the entry panel and that a measurement typed and chosen only from
// the keyboard is added with its observations.
TEST_F(ObservationsEntryTest, TabReachesHerObservationsAfterTheFieldsAndEnterAddsThem) {
    showActive();
    // The entry date starts at today(), which the expected row below shows to be 28.11.2007.
    ASSERT_EQ(ui().DateL->date(), today());
    const QList<QWidget*> order{ui().DopInfo,  ui().DisturbedBox,     ui().BleedingBox,
                                ui().MucusBox, ui().OvulationTestBox, ui().IntimacyBox,
                                ui().BitBtn1};
    // The walk starts at the temperature field, so the first Tab must land on DopInfo.
    QWidget* at = ui().MaskTempricha;
    for (QWidget* next : order) {
        SCOPED_TRACE("after " + at->objectName().toStdString());
        at = tabFrom(at);
        ASSERT_EQ(at, next);
    }

    ui().MaskTempricha->setFocus();
    // The mask supplies the comma, so the three digits become "36,8".
    QTest::keyClicks(ui().MaskTempricha, QStringLiteral("368"));
    QTest::keyClick(ui().MaskTempricha, Qt::Key_Tab);
    QTest::keyClick(ui().DopInfo, Qt::Key_Tab);
    QTest::keyClick(ui().DisturbedBox, Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), ui().BleedingBox);
    // Two steps down from the empty choice reach Spotting, as the expected row confirms.
    for (int i = 0; i < 2; ++i)
        QTest::keyClick(ui().BleedingBox, Qt::Key_Down);
    QTest::keyClick(ui().BleedingBox, Qt::Key_Tab);
    // Five steps down in the mucus list reach Stretchy; two in the ovulation list reach Positive.
    for (int i = 0; i < 5; ++i)
        QTest::keyClick(ui().MucusBox, Qt::Key_Down);
    QTest::keyClick(ui().MucusBox, Qt::Key_Tab);
    for (int i = 0; i < 2; ++i)
        QTest::keyClick(ui().OvulationTestBox, Qt::Key_Down);
    QTest::keyClick(ui().OvulationTestBox, Qt::Key_Tab);
    // Space ticks intimacy, then Return from the checkbox triggers the add without leaving the
    // panel.
    QTest::keyClick(ui().IntimacyBox, Qt::Key_Space);
    QTest::keyClick(ui().IntimacyBox, Qt::Key_Return);

    EXPECT_EQ(dialogs.take(), QList<ShownBox>{});
    ASSERT_EQ(diary().count(), 1);
    const DiaryRow row = diary().row(1);
    // Counting 01.11.2007 as day 1, 28.11.2007 is day 28 of the cycle.
    EXPECT_EQ((QStringList{row.date, row.cycleDay, row.temperature}),
              (QStringList{"28.11.2007", "28", "36,8"}));
    EXPECT_EQ(row.observations, (DayObservations{Bleeding::Spotting, Mucus::Stretchy,
                                                 OvulationTest::Positive, true}));
    // After an add the panel keeps the day's observations instead of clearing them, so the same
    // day can be amended at once.
    EXPECT_EQ(shownInEntry(), row.observations) << "the day's own, to amend";

    // Enter in any of them adds, as in the note: here the same day again, amended.
    int tenth = 0;
    // Return in each of the four observation controls must add; each pass changes the temperature
    // so the rewrite is visible in the row.
    for (QWidget* control :
         {static_cast<QWidget*>(ui().BleedingBox), static_cast<QWidget*>(ui().MucusBox),
          static_cast<QWidget*>(ui().OvulationTestBox), static_cast<QWidget*>(ui().IntimacyBox)}) {
        SCOPED_TRACE(control->objectName().toStdString());
        // `tenth` runs 1 to 4, giving "37,1" for the bleeding box up to "37,4" for the intimacy
        // box.
        const QString temperature = QStringLiteral("37,%1").arg(++tenth);
        ui().MaskTempricha->setText(temperature);
        // The day already has a row, so the add asks before rewriting; the Yes is queued before
        // the key is pressed.
        dialogs.answer(Answer::Yes);
        control->setFocus();
        QTest::keyClick(control, Qt::Key_Return);
        EXPECT_EQ(dialogs.take(),
                  (QList<ShownBox>{{Box::Confirm, "Заносимая Вами дата уже существует. Хотите "
                                                  "изменить данные?"}}));
        EXPECT_EQ(diary().row(1).temperature, temperature);
    }
}

// Observations entered without a temperature are kept as a day apart from the measurement rows and
// join a row only once that day's temperature is added.
TEST_F(ObservationsEntryTest, ObservationsWithoutATemperatureAreADayOfTheirOwnNeverARow) {
    const QDate day(2007, 11, 27);
    const DayObservations wet{Bleeding::NotObserved, Mucus::Wet, OvulationTest::NotDone, false};
    addDay(day, QString(), wet);
    EXPECT_EQ(dialogs.take(), QList<ShownBox>{});
    // No row is created, only an entry in otherDays().
    EXPECT_TRUE(diary().isEmpty()) << "no measurement, no row";
    EXPECT_EQ(diary().otherDays(), (QMap<QDate, DayObservations>{{day, wet}}));

    // The panel follows its date: another day's are not hers for this one.
    ui().DateL->setDate(day.addDays(-1));
    EXPECT_EQ(shownInEntry(), DayObservations{});
    ui().DateL->setDate(day);
    EXPECT_EQ(shownInEntry(), wet);

    // Pressed again with nothing new and no temperature: the add says what it misses.
    ui().BitBtn1->click();
    EXPECT_EQ(dialogs.take(), (QList<ShownBox>{{Box::Warning, "Не введена температура."}}));
    // A note needs a measurement to stand on.
    setMemoText(ui().DopInfo, QStringLiteral("заметка"));
    chooseInEntry({Bleeding::NotObserved, Mucus::Creamy, OvulationTest::NotDone, false});
    ui().BitBtn1->click();
    EXPECT_EQ(dialogs.take(), (QList<ShownBox>{{Box::Warning, "Не введена температура."}}));
    EXPECT_EQ(diary().observations(day), wet);
    // Cleared so the note does not ride along with the later adds in this test.
    ui().DopInfo->clear();
    // The future stays refused, observations or not.
    addDay(today().addDays(1), QString(), wet);
    EXPECT_EQ(dialogs.take(),
              (QList<ShownBox>{{Box::Warning, "Выбранная вами дата больше текущей. Пожалуйста "
                                              "измените дату."}}));
    EXPECT_EQ(diary().otherDays().size(), 1);

    // The temperature of that day, added later, takes them onto its row.
    ui().DateL->setDate(day);
    ui().MaskTempricha->setText(QStringLiteral("36,5"));
    ui().BitBtn1->click();
    EXPECT_EQ(dialogs.take(), QList<ShownBox>{});
    ASSERT_EQ(diary().count(), 1);
    EXPECT_EQ(diary().row(1).observations, wet);
    EXPECT_TRUE(diary().otherDays().isEmpty());
    // entries() holds the measurement alone; the observations do not appear as a separate entry.
    ASSERT_EQ(diary().entries().size(), 1) << "the results read the measurement only";

    // A measured day amended without its temperature keeps its row as it is.
    const DayObservations creamy{Bleeding::None, Mucus::Creamy, OvulationTest::Negative, true};
    // Adding observations without a temperature to a measured day changes only the row's
    // observations and asks nothing, keeping its date and temperature.
    addDay(day, QString(), creamy);
    EXPECT_EQ(dialogs.take(), QList<ShownBox>{});
    EXPECT_EQ((QStringList{diary().row(1).date, diary().row(1).temperature}),
              (QStringList{"27.11.2007", "36,5"}));
    EXPECT_EQ(diary().row(1).observations, creamy);
    // And taking all of them away is recorded too.
    addDay(day, QString(), {});
    EXPECT_EQ(dialogs.take(), QList<ShownBox>{});
    EXPECT_EQ(diary().row(1).observations, DayObservations{});

    // With nothing at all, the add says so as it always has.
    addDay(today(), QString(), {});
    EXPECT_EQ(dialogs.take(), (QList<ShownBox>{{Box::Warning, "Не введена температура."}}));
}

// Whatever the panel shows when a measurement is added or rewritten replaces the day's
// observations, including an empty choice that removes them.
TEST_F(ObservationsEntryTest, AMeasurementAddedOrRewrittenTakesWhatThePanelShows) {
    const QDate day(2007, 11, 20);
    const DayObservations dry{Bleeding::NotObserved, Mucus::Dry, OvulationTest::NotDone, false};
    addDay(day, QString(), dry);
    // Taken away as the measurement comes: the day keeps none.
    addDay(day, QStringLiteral("36,4"), {});
    EXPECT_EQ(dialogs.take(), QList<ShownBox>{});
    ASSERT_EQ(diary().count(), 1);
    EXPECT_EQ(diary().row(1).observations, DayObservations{});
    EXPECT_TRUE(diary().otherDays().isEmpty());

    const QList<ShownBox> rewrite{
        {Box::Confirm, "Заносимая Вами дата уже существует. Хотите изменить данные?"}};
    // Each rewrite of the existing row asks once; Yes is queued before each add.
    dialogs.answer(Answer::Yes);
    addDay(day, QStringLiteral("36,5"), dry);
    EXPECT_EQ(dialogs.take(), rewrite);
    EXPECT_EQ(diary().row(1).observations, dry);
    dialogs.answer(Answer::Yes);
    addDay(day, QStringLiteral("36,6"), {});
    EXPECT_EQ(dialogs.take(), rewrite);
    EXPECT_EQ(diary().row(1).temperature, QStringLiteral("36,6"));
    EXPECT_EQ(diary().row(1).observations, DayObservations{}) << "taken away with the rewrite";
    EXPECT_EQ(diary().count(), 1);
}

// The edit panel loads a row's observations, keeps its own Tab order, and saves observations
// together with the temperature and note.
TEST_F(ObservationsEntryTest, TheEditPanelEditsTheRowsObservationsWithTheRow) {
    showActive();
    putDiary({{"10.11.2007", "09:00", "10", "36,6", "первая"},
              {"11.11.2007", "09:00", "11", "36,7", ""}});
    const DayObservations recorded{Bleeding::None, Mucus::Wet, OvulationTest::NotDone, false};
    // Only the first row gets observations, so the panel shows them only if it reads the selected
    // row.
    diary().setObservations(QDate(2007, 11, 10), recorded);

    // Grid row 1 is the first diary row; the double click opens the edit panel for it.
    ui().SG1->setRow(1);
    form->SG1DblClick();
    EXPECT_EQ((ObservationControls{edit().EditBleedingBox, edit().EditMucusBox,
                                   edit().EditOvulationTestBox, edit().EditIntimacyBox}
                   .chosen()),
              recorded);
    const QList<QWidget*> order{edit().EditDisturbedBox, edit().EditBleedingBox,
                                edit().EditMucusBox,     edit().EditOvulationTestBox,
                                edit().EditIntimacyBox,  edit().Button7};
    // The walk starts at Edit2, so the disturbed box must come first and Button7 last.
    QWidget* at = edit().Edit2;
    for (QWidget* next : order) {
        SCOPED_TRACE("after " + at->objectName().toStdString());
        at = tabFrom(at);
        ASSERT_EQ(at, next);
    }
    edit().MaskEdit1->setFocus();
    // Selecting all makes the typed digits replace "36,6" instead of being appended to it.
    edit().MaskEdit1->selectAll();
    QTest::keyClicks(edit().MaskEdit1, QStringLiteral("368"));
    edit().EditMucusBox->setFocus();
    // One step down from Wet gives Creamy, End picks the last ovulation choice (Positive) and
    // Space ticks intimacy, as the expected row shows.
    QTest::keyClick(edit().EditMucusBox, Qt::Key_Down);
    edit().EditOvulationTestBox->setFocus();
    QTest::keyClick(edit().EditOvulationTestBox, Qt::Key_End);
    edit().EditIntimacyBox->setFocus();
    QTest::keyClick(edit().EditIntimacyBox, Qt::Key_Space);
    edit().EditMucusBox->setFocus();
    // Return in a combo box of the edit panel saves and closes it, like Button7.
    QTest::keyClick(edit().EditMucusBox, Qt::Key_Return);

    EXPECT_EQ(dialogs.take(), QList<ShownBox>{});
    EXPECT_FALSE(form->Pedit->isVisible());
    const DiaryRow row = diary().row(1);
    // The note "первая" survives because the panel was loaded with the row's own text.
    EXPECT_EQ((QStringList{row.date, row.temperature, row.note}),
              (QStringList{"10.11.2007", "36,8", "первая"}));
    EXPECT_EQ(row.observations,
              (DayObservations{Bleeding::None, Mucus::Creamy, OvulationTest::Positive, true}));

    // Every one taken away: the row keeps none.
    form->SG1DblClick();
    ObservationControls{edit().EditBleedingBox, edit().EditMucusBox, edit().EditOvulationTestBox,
                        edit().EditIntimacyBox}
        .show({});
    edit().Button7->click();
    EXPECT_EQ(dialogs.take(), QList<ShownBox>{});
    EXPECT_EQ(diary().row(1).observations, DayObservations{});
    // No date is left in the observations map after the last observations are removed.
    EXPECT_EQ(diary().observationsByDate(), ObservationsByDate{});
}

// Adding light, medium or heavy bleeding offers the day as a cycle start unless bleeding other
// than spotting is recorded within the two days before, the day already has observations, or it
// already starts a cycle.
TEST_F(ObservationsEntryTest, BleedingAfterDaysWithoutOffersItsDayAsAStartDate) {
    // Builds observations that carry only a bleeding value, so no other field affects whether the
    // question is asked.
    const auto bleeding = [](Bleeding b) {
        return DayObservations{b, Mucus::NotObserved, OvulationTest::NotDone, false};
    };
    const QDate day(2007, 11, 20);
    // Each case gives the days without a row before the add, the answers queued, and the start
    // dates expected afterwards.
    const struct {
        const char* name;
        QMap<QDate, DayObservations> before; // days without a row, before the add
        DayObservations recorded;
        QList<Answer> answers;
        QStringList startDates; // after the add
    } cases[] = {
        {"light, Да adds",
         {},
         bleeding(Bleeding::Light),
         {Answer::Yes},
         {"01.11.2007", "20.11.2007"}},
        {"heavy, Нет does not", {}, bleeding(Bleeding::Heavy), {Answer::No}, {"01.11.2007"}},
        {"spotting does not ask", {}, bleeding(Bleeding::Spotting), {}, {"01.11.2007"}},
        {"none does not ask", {}, bleeding(Bleeding::None), {}, {"01.11.2007"}},
        {"bleeding the day before",
         {{day.addDays(-1), bleeding(Bleeding::Light)}},
         bleeding(Bleeding::Medium),
         {},
         {"01.11.2007"}},
        {"bleeding two days before",
         {{day.addDays(-2), bleeding(Bleeding::Heavy)}},
         bleeding(Bleeding::Medium),
         {},
         {"01.11.2007"}},
        {"bleeding three days before",
         {{day.addDays(-3), bleeding(Bleeding::Heavy)}},
         bleeding(Bleeding::Medium),
         {Answer::Yes},
         {"01.11.2007", "20.11.2007"}},
        {"spotting the day before",
         {{day.addDays(-1), bleeding(Bleeding::Spotting)}},
         bleeding(Bleeding::Light),
         {Answer::Yes},
         {"01.11.2007", "20.11.2007"}},
        {"recorded on the day already",
         {{day, bleeding(Bleeding::Light)}},
         bleeding(Bleeding::Heavy),
         {},
         {"01.11.2007"}},
    };
    // Each case restarts from no rows, the single start date 01.11.2007 and its own days without a
    // row, so earlier cases do not leak into later ones.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        diary().replace({{}, {"01.11.2007"}, c.before});
        for (const Answer a : c.answers)
            dialogs.answer(a);
        addDay(day, QString(), c.recorded);
        QList<ShownBox> asked;
        // A case with queued answers must have been asked exactly once, with Yes as the default
        // button.
        if (!c.answers.isEmpty()) {
            asked << ShownBox{Box::Confirm, question("20.11.2007")};
            EXPECT_EQ(dialogs.lastButtons, Buttons::YesNoDefaultYes);
        }
        EXPECT_EQ(dialogs.take(), asked);
        EXPECT_EQ(diary().startDates(), c.startDates);
        // The observations are stored whatever the answer, even when the start date is declined.
        EXPECT_EQ(diary().observations(day), c.recorded);
    }

    // Not asked of a day that already starts a cycle.
    diary().replace({{}, {"01.11.2007"}, {}});
    addDay(QDate(2007, 11, 1), QString(), bleeding(Bleeding::Heavy));
    EXPECT_EQ(dialogs.take(), QList<ShownBox>{});
}

// With no start dates at all, a measurement needs one; bleeding on its day offers that day as the
// first start date, and declining brings back the usual refusal with nothing stored.
TEST_F(ObservationsEntryTest, HerFirstMeasurementWithBleedingOffersItsDayAsTheFirstStartDate) {
    const auto bleeding = [](Bleeding b) {
        return DayObservations{b, Mucus::NotObserved, OvulationTest::NotDone, false};
    };
    const QDate day(2007, 11, 20);
    const ShownBox asked{Box::Confirm, question("20.11.2007")};
    const ShownBox refused{
        Box::Warning, "Не введена хотябы 1 дата начала месячного цикла в настройках программы."};
    const ShownBox rewrite{Box::Confirm,
                           "Заносимая Вами дата уже существует. Хотите изменить данные?"};
    // A row already on 20.11.2007, used by the cases that must first confirm the rewrite.
    const DiaryRow measured{"20.11.2007", "09:00", "1", "36,9", "", false, {}};
    const struct {
        const char* name;
        QList<DiaryRow> rows; // before the add
        Bleeding recorded;
        QList<Answer> answers;
        QList<ShownBox> boxes;
        // `boxes` lists the boxes in the order they must appear; `taken` says whether the start
        // date and the row were both stored.
        bool taken; // the start date and the row
    } cases[] = {
        {"Да adds the start date, then the row", {}, Bleeding::Light, {Answer::Yes}, {asked}, true},
        {"Нет: the refusal stands", {}, Bleeding::Heavy, {Answer::No}, {asked, refused}, false},
        {"spotting starts no period", {}, Bleeding::Spotting, {}, {refused}, false},
        {"a row of the day rewritten",
         {measured},
         Bleeding::Medium,
         {Answer::Yes, Answer::Yes},
         {rewrite, asked},
         true},
        {"a row of the day kept",
         {measured},
         Bleeding::Medium,
         {Answer::Yes, Answer::No},
         {rewrite, asked, refused},
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case restarts with its rows and with no start dates and no days without a row.
        diary().replace({c.rows, {}, {}});
        for (const Answer a : c.answers)
            dialogs.answer(a);
        // The rewrite confirm, when there is one, comes before the start-date question, so answers
        // are queued in that order.
        addDay(day, QStringLiteral("36,4"), bleeding(c.recorded));
        EXPECT_EQ(dialogs.take(), c.boxes);
        if (c.taken) {
            EXPECT_EQ(diary().startDates(), QStringList{"20.11.2007"});
            ASSERT_EQ(diary().count(), 1);
            const DiaryRow row = diary().row(1);
            EXPECT_EQ((QStringList{row.date, row.cycleDay, row.temperature}),
                      (QStringList{"20.11.2007", "1", "36,4"}));
            EXPECT_EQ(row.observations, bleeding(c.recorded));
        } else {
            // On refusal the whole diary, rows and other days included, must equal what the case
            // began with.
            EXPECT_EQ(diary().snapshot(), (WorkingDiary{c.rows, {}, {}})) << "nothing changes";
        }
    }
}

// A start date accepted from bleeding is added like one entered in the settings: it recounts cycle
// days, can be offered from the edit panel, and is refused once the list is full.
TEST_F(ObservationsEntryTest, AStartDateTakenFromBleedingGoesAsTheSettingsAddOne) {
    const auto light =
        DayObservations{Bleeding::Light, Mucus::NotObserved, OvulationTest::NotDone, false};
    // A measurement whose day becomes a start date is the first day of its cycle.
    dialogs.answer(Answer::Yes);
    addDay(QDate(2007, 11, 20), QStringLiteral("36,4"), light);
    EXPECT_EQ(dialogs.take(), (QList<ShownBox>{{Box::Confirm, question("20.11.2007")}}));
    ASSERT_EQ(diary().count(), 1);
    // The measurement's own day is the new start, so its cycle day is 1.
    EXPECT_EQ(diary().row(1).cycleDay, QStringLiteral("1"));

    // A later row counted from the old start date is offered the recount.
    putDiary({{"25.11.2007", "09:00", "25", "36,6", ""}});
    putStartDates({"01.11.2007"});
    // The first Yes accepts 21.11.2007 as a start date and the second accepts the recount of the
    // one later row.
    dialogs.answer(Answer::Yes);
    dialogs.answer(Answer::Yes);
    addDay(QDate(2007, 11, 21), QString(), light);
    EXPECT_EQ(dialogs.take(),
              (QList<ShownBox>{{Box::Confirm, question("21.11.2007")},
                               {Box::Confirm, "Пересчитать дни цикла для 1 строки дневника?"}}));
    // Counting 21.11.2007 as day 1, 25.11.2007 becomes day 5.
    EXPECT_EQ(diary().row(1).cycleDay, QStringLiteral("5"));

    // The edit panel asks too.
    form->SG1DblClick();
    ObservationControls{edit().EditBleedingBox, edit().EditMucusBox, edit().EditOvulationTestBox,
                        edit().EditIntimacyBox}
        .show(light);
    // No declines the start date; the edited observations are still saved on the row.
    dialogs.answer(Answer::No);
    edit().Button7->click();
    EXPECT_EQ(dialogs.take(), (QList<ShownBox>{{Box::Confirm, question("25.11.2007")}}));
    EXPECT_EQ(diary().row(1).observations, light);

    // A full list takes no more, with the settings' words.
    QStringList full;
    // kMaxMesDates dates 30 days apart from 01.01.2000 fill the list, none of them equal to
    // 10.11.2007.
    for (int i = 0; i < kMaxMesDates; ++i)
        full << QDate(2000, 1, 1).addDays(30 * i).toString(QStringLiteral("dd.MM.yyyy"));
    putStartDates(full);
    dialogs.answer(Answer::Yes);
    addDay(QDate(2007, 11, 10), QString(), light);
    EXPECT_EQ(dialogs.take(),
              (QList<ShownBox>{{Box::Confirm, question("10.11.2007")},
                               {Box::Warning, QStringLiteral("В списке уже %1 дат начала месячных, "
                                                             "больше сохранить нельзя. Удалите "
                                                             "старую дату, чтобы добавить новую.")
                                                  .arg(kMaxMesDates)}}));
    // The list is unchanged after the warning.
    EXPECT_EQ(diary().startDates(), full);
    EXPECT_EQ(diary().observations(QDate(2007, 11, 10)), light) << "her observation stays";
}

// The grid has a sixth column whose text is a short code for the day's observations and whose
// tooltip spells them out, while the older columns keep their text.
TEST_F(ObservationsEntryTest, TheGridShowsEachDaysObservationsBesideItsColumns) {
    const QAbstractItemModel& grid = *ui().SG1->model();
    ASSERT_EQ(grid.columnCount(), 6);
    QStringList headers;
    // cell() counts the header as row 0, so the data rows below are read at i + 1 while the model
    // index uses i.
    for (int c = 0; c < 6; ++c)
        headers << cell(c, 0);
    EXPECT_EQ(headers, (QStringList{"Дата", "Время", "День цикла", "Температура",
                                    "Дополнительная информация", "Наблюдения"}));
    // U+2665, the heart symbol shown for intimacy.
    const QChar heart(0x2665);
    const struct {
        DayObservations observations;
        QString symbols;
        QString words;
    } cases[] = {
        {{}, "", ""},
        {{Bleeding::Heavy, Mucus::NotObserved, OvulationTest::NotDone, false},
         "",
         "Кровотечение: обильное"},
        {{Bleeding::NotObserved, Mucus::Nothing, OvulationTest::Negative, false},
         QStringLiteral("∅"),
         "Слизь: ничего\nТест на овуляцию: отрицательный"},
        {{Bleeding::Spotting, Mucus::Stretchy, OvulationTest::Positive, true},
         QStringLiteral("S+ ЛГ+ ") + heart,
         "Кровотечение: мажущее\nСлизь: тягучая, прозрачная / скользко\nТест на овуляцию: "
         "положительный\nБлизость"},
        {{Bleeding::None, Mucus::Dry, OvulationTest::NotDone, true},
         QStringLiteral("t ") + heart,
         "Кровотечение: нет\nСлизь: сухо\nБлизость"},
    };
    const int count = static_cast<int>(std::size(cases));
    QList<QStringList> rows;
    for (int i = 0; i < count; ++i)
        rows << QStringList{QDate(2007, 11, 10 + i).toString(QStringLiteral("dd.MM.yyyy")), "09:00",
                            QString::number(10 + i), "36,6", "заметка"};
    putDiary(rows);
    for (int i = 0; i < count; ++i)
        diary().setObservations(QDate(2007, 11, 10 + i), cases[i].observations);
    for (int i = 0; i < count; ++i) {
        SCOPED_TRACE(i);
        const QModelIndex shown = grid.index(i, 5);
        EXPECT_EQ(shown.data().toString(), cases[i].symbols);
        EXPECT_EQ(shown.data(Qt::ToolTipRole).toString(), cases[i].words);
        // The columns the program always had keep their texts.
        EXPECT_EQ(cell(4, i + 1), QStringLiteral("заметка"));
        EXPECT_EQ(cell(3, i + 1), QStringLiteral("36,6"));
    }
}

// Each stronger bleeding value paints the sixth column with a saturated colour darker than the one
// before, and no bleeding paints none.
TEST_F(ObservationsEntryTest, BleedingShowsInColourDarkerTheStrongerItIs) {
    putDiary({{"10.11.2007", "09:00", "10", "36,6", ""}});
    showActive();
    // Nothing selected or current, so the selection highlight cannot tint the cell being measured.
    ui().SG1->clearSelection();
    ui().SG1->setCurrentIndex({});
    const QModelIndex shown = ui().SG1->model()->index(0, 5);
    // Reads the decoration pixmap of the cell and samples its centre pixel.
    const auto markColour = [&] {
        const QImage mark = shown.data(Qt::DecorationRole).value<QPixmap>().toImage();
        return mark.pixelColor(mark.width() / 2, mark.height() / 2);
    };
    // Above any HSV value, which runs from 0 to 255, so the first bleeding value always passes the
    // darker check.
    int lastValue = 256;
    for (const Bleeding b :
         {Bleeding::Spotting, Bleeding::Light, Bleeding::Medium, Bleeding::Heavy}) {
        SCOPED_TRACE(bleedingName(b).toStdString());
        diary().setObservations(QDate(2007, 11, 10),
                                {b, Mucus::NotObserved, OvulationTest::NotDone, false});
        // colouredPixels looks at what the grid draws in the cell, so the mark must really be
        // painted, not only set as data.
        EXPECT_GT(colouredPixels(*ui().SG1, shown), 10);
        const QColor colour = markColour();
        // Saturation above 100 of 255 keeps pale or grey marks from passing as colour.
        EXPECT_GT(colour.hsvSaturation(), 100);
        EXPECT_LT(colour.value(), lastValue) << "darker than the weaker one";
        lastValue = colour.value();
    }
    // Other observations are set here so that the absence of colour depends on bleeding alone.
    for (const Bleeding b : {Bleeding::None, Bleeding::NotObserved}) {
        diary().setObservations(QDate(2007, 11, 10),
                                {b, Mucus::Wet, OvulationTest::Positive, true});
        EXPECT_EQ(colouredPixels(*ui().SG1, shown), 0) << "no bleeding, no colour";
    }
}

// The program's font and the system's, at the scale factor the test runs with.
class ObservationsFit : public FormFixture {
protected:
    // Left empty so that no form is built before the test sets the font; each pass makes its own
    // form.
    void SetUp() override {}
};

TEST_F(ObservationsFit, NothingOfTheObservationsIsCut) {
    const QFont before = QApplication::font();
    // Runs once with an 8-point Sans Serif and once with the application's font as it was.
    for (const QFont& font : {QFont(QStringLiteral("Sans Serif"), 8), before}) {
        SCOPED_TRACE(font.toString().toStdString());
        QApplication::setFont(font);
        // A new form per font so its layouts are computed under the font just set.
        form = makeForm();
        form->FormActivate();
        form->show();
        QCoreApplication::processEvents();
        // One row carrying every observation, so the sixth column has the longest symbols to fit.
        form->shownDiary().replace(
            {{{"10.11.2007",
               "09:00",
               "10",
               "36,6",
               "",
               false,
               {Bleeding::Heavy, Mucus::Stretchy, OvulationTest::Positive, true}}},
             {"01.11.2007"},
             {}});
        // The edit panel must be open for its controls to have real geometry.
        form->SG1DblClick();
        ASSERT_TRUE(form->Pedit->isVisible());
        const Ui::TForm1& ui = *form->ui;
        const Ui::Pedit& edit = *form->uiEdit;
        const QList<QWidget*> controls{ui.BleedingLabel,
                                       ui.BleedingBox,
                                       ui.MucusLabel,
                                       ui.MucusBox,
                                       ui.OvulationTestLabel,
                                       ui.OvulationTestBox,
                                       ui.IntimacyBox,
                                       edit.EditBleedingLabel,
                                       edit.EditBleedingBox,
                                       edit.EditMucusLabel,
                                       edit.EditMucusBox,
                                       edit.EditOvulationTestLabel,
                                       edit.EditOvulationTestBox,
                                       edit.EditIntimacyBox};
        for (QWidget* control : controls) {
            SCOPED_TRACE(control->objectName().toStdString());
            // Width is checked against the preferred size and height against the minimum, so
            // labels and combo texts are whole.
            EXPECT_GE(control->width(), control->sizeHint().width());
            EXPECT_GE(control->height(), control->minimumSizeHint().height());
            // Within its panel, over none of the others.
            QWidget* panel = control->parentWidget();
            // geometry() is in the parent's coordinates and rect() in the parent's own, so this
            // checks the control lies inside its panel.
            EXPECT_TRUE(panel->rect().contains(control->geometry()));
            for (QWidget* other : panel->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
                // Hidden siblings take no space on screen, so they may overlap.
                if (other == control || !other->isVisibleTo(panel))
                    continue;
                EXPECT_FALSE(other->geometry().intersects(control->geometry()))
                    << other->objectName().toStdString();
            }
        }
        // Every column of the grid in view, and the fullest day's symbols whole.
        QTableView& grid = *form->ui->SG1;
        // The cast reaches the public QAbstractItemView::sizeHintForColumn, which QTableView
        // overrides as protected.
        EXPECT_GE(grid.columnWidth(5), static_cast<QAbstractItemView&>(grid).sizeHintForColumn(5));
        // All six columns must fit the viewport without horizontal scrolling.
        EXPECT_LE(grid.horizontalHeader()->length(), grid.viewport()->width());
        EXPECT_GE(grid.columnWidth(5), grid.horizontalHeader()->sectionSizeHint(5));
        // Whatever Button14Click shows is taken and discarded so the next font starts with an
        // empty record of boxes.
        form->Button14Click();
        dialogs.take();
    }
    // Restores the font so later tests run with the application's own.
    QApplication::setFont(before);
}

} // namespace
