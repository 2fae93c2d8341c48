/*
 * Checks the reminder panel of the main window: how pressing OK validates and arms it, how Cancel
 * restores it, how the time field reacts to keys and focus, and when a timer tick fires. The
 * fixture sets the fake clock through clock.at and calls Timer1Timer directly, so every tick lands
 * at a chosen millisecond. The recorded dialogs and shell.calls show what the user would have seen
 * or heard. Journal serves as both the dialogs and the shell of a separately built window, so
 * beeps and boxes land in one ordered log.
 */
#include "platform/Fields.h"
#include "platform/TrayIcon.h"

#include "FormFixture.h"

#include "ui_GBOptions.h"
#include "ui_Premaind.h"
#include "ui_Unit1.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QTest>

using namespace luneta;
using namespace luneta::test;

namespace {

// Expected when the reminder time falls after the measurement time while the reminder is on,
// including across midnight (23:50 against 00:10).
const QString kLate =
    QStringLiteral("Время напоминания больше чем время изменения. Исправьте пожалуйста время.");
// Expected when the reminder is on but neither the message nor the beep is ticked; the late-time
// rule is checked before this one.
const QString kNoKind = QStringLiteral("Выберите хотя бы 1 вид напоминания: звуковой сигнал или "
                                       "сообщение. Или отключите напоминание.");
// Text of the Confirm box shown when the reminder fires.
const QString kReminder = QStringLiteral("Скоро время мерять базальную температуру");

// Milliseconds let ticks be placed just inside or just outside the second in which the reminder
// fires.
QTime at(int h, int m, int s, int ms = 0) {
    return QTime(h, m, s, ms);
}

// The main window after a first start; the measurement time is 09:00.
class ReminderTest : public FormFixture {
protected:
    void SetUp() override {
        FormFixture::SetUp();
        // Every test starts from the activated form, so the panel and the timer begin in the off
        // state that "start: off" checks.
        form->FormActivate();
    }

    Ui::Premaind& panel() { return *form->uiReminder; }
    // isVisibleTo compares against the form rather than the screen, so this works even when the
    // form itself was never shown.
    bool panelOpen() { return form->Premaind->isVisibleTo(form.get()); }

    void set(const char* time, bool on, bool message = true, bool beep = true) {
        // Opens the panel only when it is closed, so repeated calls within a test reuse the open
        // panel; the fields are filled but nothing is confirmed.
        if (!panelOpen())
            form->ui->N11->trigger();
        panel().Tremaind->setText(QString::fromLatin1(time));
        panel().CheckBox1->setChecked(on);
        panel().CheckBox2->setChecked(message);
        panel().CheckBox3->setChecked(beep);
    }

    // Sets the panel and presses OK; returns the boxes shown.
    QList<ShownBox> confirm(const char* time, bool on, bool message = true, bool beep = true) {
        set(time, on, message, beep);
        panel().BitBtn5->click();
        // take also clears the recorded boxes, which is why later expectations within the same
        // test can be empty.
        return dialogs.take();
    }

    // A timer tick with the clock at the given time of today, or of a later day.
    void tickAt(QTime time, int daysLater = 0) {
        // The form reads this fake clock, so the date and time seen by the tick are exactly the
        // ones given here.
        clock.at = QDateTime(today().addDays(daysLater), time);
        form->Timer1Timer();
    }

    void expectState(bool timer, int image) {
        EXPECT_EQ(form->Timer1.isActive(), timer);
        // Across these tests, image 1 goes with an armed reminder and image 0 with one that is
        // off.
        EXPECT_EQ(form->CTI->imageIndex(), image);
    }

    void press(QWidget* field, Qt::Key key, const QString& text) {
        QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier, text);
        // Sent straight to the field, so the field's key handling runs even when it has no focus
        // and the form is not shown.
        QCoreApplication::sendEvent(field, &event);
    }
};

// Boxes and sounds in the order they come, each noting whether the reminder timer still ran.
class Journal final : public Dialogs, public Shell {
public:
    void warning(const QString& text, const QString&) override {
        note(QStringLiteral("warning ") + text);
    }
    Answer confirm(const QString& text, Buttons) override {
        note(QStringLiteral("box ") + text);
        // Answering Ok at once lets a reminder box close without a queued answer.
        return Answer::Ok;
    }
    void information(const QString& text) override { note(QStringLiteral("info ") + text); }
    void error(const QString& text, const QString&) override {
        note(QStringLiteral("error ") + text);
    }
    int choose(const QString&, const QStringList&, const QString&) override { return 0; }
    QString saveFileName(const QString&, const QString&, const QString&) override { return {}; }
    QString openFileName(const QString&, const QString&) override { return {}; }
    QString password(const QString&) override { return {}; }
    void openWebPage(const QString&) override {}
    void openHelp() override {}
    void openFile(const QString&) override {}
    // Only warnings, boxes, information, errors and beeps are logged; the other calls return empty
    // values and leave no trace.
    void beep() override { note(QStringLiteral("beep")); }

    // Left null until the window under test has been confirmed; while it is null, notes carry no
    // timer suffix.
    const QTimer* timer = nullptr;
    QStringList log;

private:
    void note(const QString& entry) {
        // The expected logs carry no suffix, which shows the timer is already stopped when the
        // beep sounds and when the box shows.
        log << entry + (timer && timer->isActive() ? QStringLiteral(" (timer on)") : QString());
    }
};

} // namespace

TEST_F(ReminderTest, ConfirmationChecksInOrder) {
    // Warning for a time field whose mask is not fully typed.
    const QString kBadTime = QStringLiteral("Неверный формат времени");
    const struct {
        const char* name;
        const char* reminder;
        const char* measurement;
        bool on;
        bool message;
        bool beep;
        QString warning;
        bool backToField;
    } cases[] = {
        {"equal times", "09:00", "09:00", true, true, true, {}, false},
        {"a minute late", "09:01", "09:00", true, true, true, kLate, true},
        {"late while switched off", "09:01", "09:00", false, true, true, {}, false},
        {"off over midnight", "23:50", "00:10", false, false, false, {}, false},
        {"late over midnight", "23:50", "00:10", true, true, true, kLate, true},
        {"on without a kind", "08:30", "09:00", true, false, false, kNoKind, false},
        {"the time is checked first", "09:01", "09:00", true, false, false, kLate, true},
        {"off without a kind", "08:30", "09:00", false, false, false, {}, false},
        {"beep only", "08:30", "09:00", true, false, true, {}, false},
        {"half-typed reminder time", "08:3 ", "09:00", true, true, true, kBadTime, true},
        {"half-typed measurement time", "08:30", "09: 0", true, true, true, kBadTime, false},
        {"half-typed reminder time while off", "08:3 ", "09:00", false, true, true, kBadTime, true},
        {"half-typed measurement time while off", "08:30", "09: 0", false, true, true, {}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case first switches the reminder off and applies that, so the timer state of the
        // previous case does not carry over.
        panel().CheckBox1->setChecked(false);
        form->SwitchReminder();
        form->uiOptions->MaskTime->setText(QString::fromLatin1(c.measurement));
        set(c.reminder, c.on, c.message, c.beep);
        // Focus starts on OK, so a warning that sends focus back to the reminder time field is
        // visible in the check below.
        panel().BitBtn5->setFocus();
        panel().BitBtn5->click();
        if (c.warning.isEmpty()) {
            EXPECT_EQ(dialogs.take(), QList<ShownBox>{});
            EXPECT_FALSE(panelOpen());
            // Without a warning the panel closes, and the timer and the icon follow the on flag.
            expectState(c.on, c.on ? 1 : 0);
        } else {
            // With a warning the panel stays open and the reminder stays off; a half-typed
            // measurement time warns only while the reminder is on, whereas the reminder field is
            // checked either way.
            EXPECT_EQ(dialogs.take(), (QList<ShownBox>{{Box::Warning, c.warning}}));
            EXPECT_TRUE(panelOpen());
            expectState(false, 0);
            EXPECT_EQ(form->focusWidget(),
                      c.backToField ? static_cast<QWidget*>(panel().Tremaind) : panel().BitBtn5);
        }
    }
}

TEST_F(ReminderTest, CancelClosesThePanelWithTheSettingsItOpenedWith) {
    // The form is shown and activated so the mouse click and focus below go through real widgets;
    // processEvents lets the show take effect.
    form->show();
    form->activateWindow();
    QCoreApplication::processEvents();
    const struct {
        const char* name;
        const char* time;
        bool on;
        bool message;
        bool beep;
    } cases[] = {
        {"switched on", "08:30", true, true, false},
        {"switched off", "07:15", false, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Stores the settings that Cancel must bring back.
        ASSERT_EQ(confirm(c.time, c.on, c.message, c.beep), QList<ShownBox>{});
        form->ui->N11->trigger();
        // Everything changed, and a time left half-typed in the field she is in.
        panel().CheckBox1->setChecked(!c.on);
        panel().CheckBox2->setChecked(!c.message);
        panel().CheckBox3->setChecked(!c.beep);
        panel().Tremaind->setFocus();
        panel().Tremaind->selectAll();
        // Typing one digit over the whole selection leaves the mask half-typed.
        QTest::keyClicks(panel().Tremaind, QStringLiteral("1"));
        ASSERT_EQ(maskText(panel().Tremaind), QStringLiteral("1 :  "));

        // Focus leaves the half-typed field as Cancel is clicked, yet no format warning may
        // appear.
        QTest::mouseClick(panel().ReminderCancel, Qt::LeftButton);

        EXPECT_EQ(dialogs.take(), QList<ShownBox>{});
        EXPECT_FALSE(panelOpen());
        EXPECT_TRUE(form->ui->N7->menuAction()->isEnabled());
        EXPECT_TRUE(form->ui->N1->isEnabled());
        EXPECT_TRUE(form->ui->Panel1->isEnabled());
        // The field shows the last confirmed time again, not the half-typed one.
        EXPECT_EQ(maskText(panel().Tremaind), QString::fromLatin1(c.time));
        EXPECT_EQ(panel().CheckBox1->isChecked(), c.on);
        EXPECT_EQ(panel().CheckBox2->isChecked(), c.message);
        EXPECT_EQ(panel().CheckBox3->isChecked(), c.beep);
        expectState(c.on, c.on ? 1 : 0);
    }
}

TEST_F(ReminderTest, TimeFieldEvents) {
    // Enter confirms the panel.
    set("07:30", true);
    // Passing both the key and the carriage-return text means the handler sees Enter whichever of
    // the two it reads.
    press(panel().Tremaind, Qt::Key_Return, QStringLiteral("\r"));
    EXPECT_EQ(dialogs.take(), QList<ShownBox>{});
    EXPECT_FALSE(panelOpen());
    expectState(true, 1);

    // A time still being typed cannot be confirmed; the panel and the reminder stay as they were.
    set("07:", false);
    press(panel().Tremaind, Qt::Key_Return, QStringLiteral("\r"));
    EXPECT_EQ(dialogs.take(), (QList<ShownBox>{{Box::Warning, "Неверный формат времени"}}));
    EXPECT_TRUE(panelOpen());
    expectState(true, 1);

    // Leaving the field applies the time rule.
    panel().Tremaind->setText(QStringLiteral("25:00"));
    panel().BitBtn5->setFocus();
    QFocusEvent leave(QEvent::FocusOut, Qt::TabFocusReason);
    // The focus-out is delivered by hand after focus has already moved to OK; the handler then
    // warns and pulls focus back, keeping the text for correction.
    QCoreApplication::sendEvent(panel().Tremaind, &leave);
    EXPECT_EQ(dialogs.take(), (QList<ShownBox>{{Box::Warning, "Неверный формат времени"}}));
    EXPECT_EQ(form->focusWidget(), panel().Tremaind);
    EXPECT_EQ(maskText(panel().Tremaind), QStringLiteral("25:00"));
}

TEST_F(ReminderTest, TickFiresInTheSecondOfTheReminderTime) {
    const struct {
        QTime now;
        bool fires;
    } cases[] = {
        {at(8, 59, 59, 900), false},
        {at(9, 0, 0, 0), true},
        {at(9, 0, 1, 0), true},
        {at(9, 0, 1, 200), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.now.toString(QStringLiteral("hh:mm:ss.zzz")).toStdString());
        // Confirming again in each case arms the reminder afresh, so one firing case does not stop
        // the next.
        ASSERT_EQ(confirm("09:00", true), QList<ShownBox>{});
        shell.calls.clear();
        if (c.fires)
            dialogs.answer(Answer::Ok);
        tickAt(c.now);
        EXPECT_EQ(shell.calls, c.fires ? QStringList{"beep"} : QStringList{});
        const QList<ShownBox> box{{Box::Confirm, kReminder}};
        EXPECT_EQ(dialogs.take(), c.fires ? box : QList<ShownBox>{});
        if (c.fires) {
            // The reminder box offers only an Ok button.
            EXPECT_EQ(dialogs.lastButtons, Buttons::Ok);
        }
        expectState(true, 1);
    }
}

TEST_F(ReminderTest, RemindsOnceADayWhileLeftOn) {
    confirm("09:00", true);
    for (int day = 0; day < 3; ++day) {
        SCOPED_TRACE(day);
        shell.calls.clear();
        dialogs.answer(Answer::Ok);
        // Three ticks fall in the firing second, yet only the first may remind; moving the date on
        // by a day fires it once more.
        tickAt(at(9, 0, 0, 100), day);
        tickAt(at(9, 0, 0, 900), day);
        tickAt(at(9, 0, 1, 0), day);
        EXPECT_EQ(shell.calls, QStringList{"beep"}) << "one reminder a day";
        EXPECT_EQ(dialogs.take(), (QList<ShownBox>{{Box::Confirm, kReminder}}));
        expectState(true, 1);
    }
}

TEST_F(ReminderTest, HalfTypedTimeLetsTicksPassSilently) {
    confirm("09:00", true);
    form->ui->N11->trigger();
    panel().Tremaind->setText(QStringLiteral("09:"));
    // With the field half-typed, a tick inside the firing second passes without a box and leaves
    // the timer running.
    tickAt(at(9, 0, 0, 300));
    EXPECT_EQ(dialogs.take(), QList<ShownBox>{});
    EXPECT_EQ(shell.calls, QStringList{});
    expectState(true, 1);

    // The field is read anew at every tick.
    panel().Tremaind->setText(QStringLiteral("09:00"));
    dialogs.answer(Answer::Ok);
    // Still in the same firing second, the corrected field fires, so the silent tick did not use
    // up the day's reminder.
    tickAt(at(9, 0, 0, 800));
    EXPECT_EQ(dialogs.take(), (QList<ShownBox>{{Box::Confirm, kReminder}}));
    expectState(true, 1);
}

TEST_F(ReminderTest, TheTimerStopsThenTheBeepSoundsThenTheBoxShows) {
    const struct {
        bool message;
        bool beep;
        QStringList log;
    } cases[] = {
        {true, true, {"beep", "box " + kReminder}},
        {false, true, {"beep"}},
        {true, false, {"box " + kReminder}},
    };
    for (const auto& c : cases) {
        TempFolder folder;
        Store s;
        DataFiles f(folder.path());
        ExtrasDatabase x(folder.path());
        Journal journal;
        // Built separately so Journal can be passed as both the dialogs and the shell; the store,
        // data files and extras database live in a temporary folder, while form2 and the clock
        // come from the fixture.
        TForm1 window(s, f, x, form2, journal, clock, journal);
        window.FormActivate();
        window.uiReminder->Tremaind->setText(QStringLiteral("09:00"));
        window.uiReminder->CheckBox1->setChecked(true);
        window.uiReminder->CheckBox2->setChecked(c.message);
        window.uiReminder->CheckBox3->setChecked(c.beep);
        window.BitBtn5Click();
        // Set only after confirming, so only the tick's beep and box are judged by the timer's
        // state.
        journal.timer = &window.Timer1;
        clock.at = QDateTime(today(), at(9, 0, 0, 400));
        window.Timer1Timer();
        EXPECT_EQ(journal.log, c.log);
    }
}

TEST_F(ReminderTest, StatesOffArmedAndArmedAgainAfterFiring) {
    // Queues the Ok answer, ticks inside the firing second and discards the box.
    const auto fire = [&] {
        dialogs.answer(Answer::Ok);
        tickAt(at(9, 0, 0, 200));
        dialogs.take();
    };
    const struct {
        const char* name;
        std::function<void()> step;
        bool timer;
        int image;
    } steps[] = {
        {"start: off", [] {}, false, 0},
        {"confirmed on: armed", [&] { confirm("09:00", true); }, true, 1},
        {"a tick in the window: fired, then armed for the next day", fire, true, 1},
        {"confirmed on again: armed", [&] { confirm("09:00", true); }, true, 1},
        {"confirmed off: off", [&] { confirm("09:00", false); }, false, 0},
        {"fired again", [&] { confirm("09:00", true), fire(); }, true, 1},
        {"loaded with the reminder on: armed",
         [&] {
             // After N3, the boxes it raised are discarded, and then Button12Click must leave the
             // timer running with image 1.
             form->ui->N3->trigger();
             dialogs.take();
             form->Button12Click();
         },
         true, 1},
        {"fired, then confirmed off: off", [&] { fire(), confirm("09:00", false); }, false, 0},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.name);
        s.step();
        expectState(s.timer, s.image);
    }
}

TEST_F(ReminderTest, TrayIconBringsTheWindowBack) {
    QSystemTrayIcon* icon = form->CTI->findChild<QSystemTrayIcon*>();
    ASSERT_NE(icon, nullptr);
    // Both a single click and a double click on the tray icon must restore the window.
    for (const auto reason : {QSystemTrayIcon::Trigger, QSystemTrayIcon::DoubleClick}) {
        SCOPED_TRACE(reason);
        form->show();
        form->setWindowState(Qt::WindowMinimized);
        QCoreApplication::processEvents();
        if (!form->CTI->available()) {
            EXPECT_TRUE(form->isVisible()) << "without a tray, minimising is an ordinary minimise";
        }
        // As minimising to the tray leaves it.
        form->CTI->toTray();
        ASSERT_FALSE(form->isVisible());

        // Emitting the signal stands in for the user's click on the icon.
        emit icon->activated(reason);

        EXPECT_TRUE(form->isVisible());
        EXPECT_FALSE(form->isMinimized());
    }
}
