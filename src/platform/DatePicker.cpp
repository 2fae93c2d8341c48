#include "platform/DatePicker.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>

namespace luneta {

DatePicker::DatePicker(QWidget* parent) : QDateEdit(parent) {
    lineEdit()->installEventFilter(this);
}

void DatePicker::focusInEvent(QFocusEvent* event) {
    QDateEdit::focusInEvent(event);
    // Qt selects the year for Shift+Tab and nothing for a click: the digits typed next would
    // then make a year of the day, or be refused one by one.
    const Qt::FocusReason reason = event->reason();
    if (reason == Qt::BacktabFocusReason || reason == Qt::MouseFocusReason)
        setSelectedSection(DaySection);
    m_focusedByClick = reason == Qt::MouseFocusReason;
    m_typed.clear();
}

void DatePicker::focusOutEvent(QFocusEvent* event) {
    m_focusedByClick = false;
    m_typed.clear();
    QDateEdit::focusOutEvent(event);
}

void DatePicker::keyPressEvent(QKeyEvent* event) {
    const QString text = event->text();
    const bool digit =
        text.size() == 1 && text[0] >= QLatin1Char('0') && text[0] <= QLatin1Char('9');
    if (!digit) {
        m_typed.clear();
    } else {
        if (m_typed.isEmpty())
            m_beforeTyping = date();
        m_typed += text;
    }
    QDateEdit::keyPressEvent(event);
    if (m_typed.size() < 8)
        return;
    // Qt fits the digits to the part they land in and the day to the month shown while typing:
    // "31" in November becomes 30, and a day typed into the month part makes a year of the rest.
    // The whole date typed is what she meant, or nothing.
    const QDate typed = QDate::fromString(m_typed, QStringLiteral("ddMMyyyy"));
    m_typed.clear();
    setDate(typed.isValid() && typed >= minimumDate() && typed <= maximumDate() ? typed
                                                                                : m_beforeTyping);
}

bool DatePicker::eventFilter(QObject* watched, QEvent* event) {
    if (watched != lineEdit() || event->type() != QEvent::MouseButtonRelease ||
        static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton)
        return QDateEdit::eventFilter(watched, event);
    // The field finishes the click first: it drops a selection clicked into, and its cursor
    // tells which part was clicked.
    static_cast<QObject*>(lineEdit())->event(event);
    setSelectedSection(m_focusedByClick ? DaySection : currentSection());
    m_focusedByClick = false;
    m_typed.clear();
    return true;
}

} // namespace luneta
