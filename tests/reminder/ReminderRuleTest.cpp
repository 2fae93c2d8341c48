/*
 * Checks the reminder's rules. reminderTimeFault and reminderKindFault return a message or an
 * empty string, and Reminder moves between Off, Armed and Fired. tick fires at most once per
 * arming and day, in the second that starts at the reminder time, both ends included. rearm waits
 * for the next day, switchOn(true) arms anew, and switchOn(false) turns the reminder off from any
 * state. timerRuns and trayImage follow the state.
 */
#include "reminder/ReminderRule.h"
#include "platform/Errors.h"

#include <gtest/gtest.h>

using namespace luneta;

namespace {

// All times fall in November 2007; `day` steps from one day to the next.
QDateTime at(int h, int m, int s, int ms = 0, int day = 1) {
    return QDateTime(QDate(2007, 11, day), QTime(h, m, s, ms));
}

Reminder armed() {
    Reminder reminder;
    reminder.switchOn(true);
    return reminder;
}

} // namespace

TEST(ReminderRule, ReminderMayNotComeAfterTheMeasurement) {
    const QString late =
        QStringLiteral("Время напоминания больше чем время изменения. Исправьте пожалуйста время.");
    // A reminder equal to the measurement passes; only a later one fails.
    const struct {
        const char* reminder;
        const char* measurement;
        bool passes;
    } cases[] = {
        {"09:00", "09:00", true},  {"08:59", "09:00", true},
        {"09:01", "09:00", false}, {"23:50", "00:10", false}, // times of day: no wrap over midnight
        {"00:00", "23:59", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(
            reminderTimeFault(QString::fromLatin1(c.reminder), QString::fromLatin1(c.measurement)),
            c.passes ? QString() : late)
            << c.reminder << " " << c.measurement;
    // Blanks in place of digits cannot be read as a time, so the call throws rather than returning
    // a message.
    EXPECT_THROW(reminderTimeFault(QStringLiteral("09:  "), QStringLiteral("09:00")),
                 ConversionError);
    EXPECT_THROW(reminderTimeFault(QStringLiteral("09:00"), QStringLiteral("  :  ")),
                 ConversionError);
}

TEST(ReminderRule, ReminderSwitchedOnNeedsAKind) {
    const QString none = QStringLiteral("Выберите хотя бы 1 вид напоминания: звуковой сигнал или "
                                        "сообщение. Или отключите напоминание.");
    // The arguments are the switch, then the two kinds; only a reminder that is on with neither
    // kind chosen is a fault.
    EXPECT_EQ(reminderKindFault(true, false, false), none);
    EXPECT_EQ(reminderKindFault(true, true, false), QString());
    EXPECT_EQ(reminderKindFault(true, false, true), QString());
    EXPECT_EQ(reminderKindFault(false, false, false), QString());
}

// The window runs from 09:00:00.000 to 09:00:01.000, so 09:00:01.001, one millisecond past it, no
// longer fires.
TEST(ReminderRule, FiresInTheSecondFromTheReminderTimeBothEndsIncluded) {
    const struct {
        const char* reminder;
        QDateTime now;
        bool fires;
    } cases[] = {
        {"09:00", at(8, 59, 59, 900), false},
        {"09:00", at(9, 0, 0), true},
        {"09:00", at(9, 0, 0, 500), true},
        {"09:00", at(9, 0, 1), true},
        {"09:00", at(9, 0, 1, 1), false},
        {"09:00", at(9, 0, 1, 200), false},
        {"09:00", at(21, 0, 0), false},
        {"23:59", at(23, 59, 1), true},
        {"00:00", at(0, 0, 0), true},
        // A field still being typed is no time at all.
        {"09:  ", at(9, 0, 0), false},
        {"  :  ", at(0, 0, 0), false},
        {"0 :00", at(0, 0, 0), false},
    };
    for (const auto& c : cases) {
        Reminder reminder = armed();
        EXPECT_EQ(reminder.tick(QString::fromLatin1(c.reminder), c.now), c.fires)
            << c.reminder << " " << c.now.time().toString("hh:mm:ss.zzz").toStdString();
        // A firing tick leaves the reminder Fired; any other tick leaves it Armed.
        EXPECT_EQ(reminder.state(), c.fires ? Reminder::State::Fired : Reminder::State::Armed);
    }
}

TEST(ReminderRule, StatesTimerAndTrayImage) {
    using State = Reminder::State;
    Reminder reminder;
    const auto expect = [&](State state, bool timer, int image) {
        EXPECT_EQ(reminder.state(), state);
        EXPECT_EQ(reminder.timerRuns(), timer);
        EXPECT_EQ(reminder.trayImage(), image);
    };
    expect(State::Off, false, 0);
    EXPECT_FALSE(reminder.tick(QStringLiteral("09:00"), at(9, 0, 0))) << "off never fires";

    reminder.switchOn(true);
    expect(State::Armed, true, 1);
    // 1.2 seconds past the reminder time on day 1: the window is missed, and the reminder stays
    // armed.
    EXPECT_FALSE(reminder.tick(QStringLiteral("09:00"), at(9, 0, 1, 200)));
    expect(State::Armed, true, 1);
    // A day whose window was missed: the next day's window still fires.
    EXPECT_TRUE(reminder.tick(QStringLiteral("09:00"), at(9, 0, 0, 300, 2)));
    // Fired stops the timer but keeps tray image 1.
    expect(State::Fired, false, 1);
    EXPECT_FALSE(reminder.tick(QStringLiteral("09:00"), at(9, 0, 0, 600, 2)));

    // Once the box is closed it waits for the next day: once a day, not once per arming.
    reminder.rearm();
    expect(State::Armed, true, 1);
    // Rearmed on day 2 after firing on day 2, so that day's window fires no more.
    EXPECT_FALSE(reminder.tick(QStringLiteral("09:00"), at(9, 0, 0, 900, 2))) << "once a day";
    EXPECT_TRUE(reminder.tick(QStringLiteral("09:00"), at(9, 0, 0, 100, 3))) << "the next day";
    reminder.rearm();
    // Day 3 has fired already, so even the window's last millisecond stays silent.
    EXPECT_FALSE(reminder.tick(QStringLiteral("09:00"), at(9, 0, 1, 0, 3)));
    // A fresh arming may remind again today.
    reminder.switchOn(true);
    EXPECT_TRUE(reminder.tick(QStringLiteral("09:00"), at(9, 0, 1, 0, 3)));
    reminder.rearm();

    reminder.switchOn(false);
    EXPECT_FALSE(reminder.tick(QStringLiteral("09:00"), at(9, 0, 0, 0, 4)));
    // rearm on a reminder that is off leaves it off.
    reminder.rearm();
    expect(State::Off, false, 0);

    reminder.switchOn(true);
    expect(State::Armed, true, 1);
    reminder.switchOn(false);
    expect(State::Off, false, 0);
    reminder = armed();
    reminder.tick(QStringLiteral("09:00"), at(9, 0, 0));
    // Switching off works from Fired as well.
    reminder.switchOn(false);
    expect(State::Off, false, 0);
}
