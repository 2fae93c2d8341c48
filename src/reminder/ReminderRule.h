#pragma once

#include <QDateTime>
#include <QString>

// The measurement reminder: which settings may be confirmed and when it goes off. Times are
// times of day in "hh:mm"; the caller reads the clock.
namespace luneta {

// The reminder prepares for the measurement, so it may not come after it. Throws
// ConversionError for a text that is not a time.
QString reminderTimeFault(const QString& reminderTime, const QString& measurementTime);
// A reminder that is switched on must beep or show its message.
QString reminderKindFault(bool switchedOn, bool message, bool beep);

// Off: nothing happens. Armed: the one-second timer runs and waits for the reminder time.
// Fired: the reminder is going off; the timer stays off while it beeps and shows its box, and
// then the reminder is armed again for the next day. The tray shows it on while armed or fired.
class Reminder {
public:
    enum class State { Off, Armed, Fired };

    // The panel's confirmation and every load of the data files switch the reminder. A fresh
    // arming may remind again today, at a time still ahead.
    void switchOn(bool on) {
        m_state = on ? State::Armed : State::Off;
        m_firedOn = {};
    }
    // A timer tick at `now`. An armed reminder goes off, and the tick returns true, when now
    // lies in the second from hh:mm:00 to hh:mm:01 of the reminder time, both ends included, at
    // most once a day. A time that cannot be read, such as a field still being typed, lets the
    // tick pass.
    bool tick(const QString& reminderTime, const QDateTime& now);
    // The reminder has beeped and its box was closed: it waits for the next day.
    void rearm() {
        if (m_state == State::Fired)
            m_state = State::Armed;
    }

    State state() const { return m_state; }
    bool timerRuns() const { return m_state == State::Armed; }
    int trayImage() const { return m_state == State::Off ? 0 : 1; }

private:
    State m_state = State::Off;
    QDate m_firedOn;
};

} // namespace luneta
