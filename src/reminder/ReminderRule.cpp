/*
 * Checks the reminder settings before they are confirmed, and decides on each timer tick whether
 * an armed reminder goes off. tick moves Armed to Fired and records the day; switchOn clears that
 * day, and rearm keeps it.
 */
#include "reminder/ReminderRule.h"

#include "platform/Conversions.h"
#include "platform/Errors.h"

namespace luneta {

QString reminderTimeFault(const QString& reminderTime, const QString& measurementTime) {
    const QTime reminder = parseTime(reminderTime + QStringLiteral(":00"));
    const QTime measurement = parseTime(measurementTime + QStringLiteral(":00"));
    // Equal times pass: a reminder at 07:00 with the measurement at 07:00 is accepted, and only a
    // measurement earlier than the reminder is refused.
    if (measurement < reminder)
        return QStringLiteral(
            "Время напоминания больше чем время изменения. Исправьте пожалуйста время.");
    return {};
}

QString reminderKindFault(bool switchedOn, bool message, bool beep) {
    // A reminder switched off is accepted whatever its kinds.
    if (switchedOn && !message && !beep)
        return QStringLiteral("Выберите хотя бы 1 вид напоминания: звуковой сигнал или "
                              "сообщение. Или отключите напоминание.");
    return {};
}

bool Reminder::tick(const QString& reminderTime, const QDateTime& now) {
    // The date check stops a reminder that rearm has armed again from going off a second time on
    // the same day.
    if (m_state != State::Armed || now.date() == m_firedOn)
        return false;
    QTime from;
    QTime to;
    try {
        from = parseTime(reminderTime + QStringLiteral(":00"));
        to = parseTime(reminderTime + QStringLiteral(":01"));
    } catch (const ConversionError&) {
        // The field is read anew every second, also while it is being typed: an error box
        // every second would make it impossible to finish typing.
        return false;
    }
    if (now.time() < from || now.time() > to)
        return false;
    m_state = State::Fired;
    m_firedOn = now.date();
    return true;
}

} // namespace luneta
