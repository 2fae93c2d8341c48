#pragma once

#include <QDateEdit>

namespace luneta {

// A date field a date is typed into as the diary writes it, "ddmmyyyy": however the focus comes
// in (Tab, Shift+Tab, a click), the day is selected, each part full of digits hands the next ones
// to the part after it, and eight digits in a row give the very date typed, whichever part they
// start in; a date that does not exist is refused and the field keeps the date it had. Once the
// field has the focus, a click selects the part clicked, so that typing replaces it.
class DatePicker : public QDateEdit {
    Q_OBJECT
public:
    explicit DatePicker(QWidget* parent = nullptr);

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The click that brought the focus has not been released yet.
    bool m_focusedByClick = false;
    // The digits typed one after the other, and the date the field had before the first of them.
    QString m_typed;
    QDate m_beforeTyping;
};

} // namespace luneta
