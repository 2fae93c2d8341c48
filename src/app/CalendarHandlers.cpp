#include "app/Unit1.h"

#include "platform/Clock.h"
#include "platform/Conversions.h"

#include "app/DiaryGrid.h"
#include "ui_Unit1.h"

namespace luneta {

void TForm1::CalendarClick() {
    if (!m_calendar) {
        m_calendar = new CalendarWindow(*this, this);
        connect(m_calendar, &CalendarWindow::dayChosen, this, &TForm1::CalendarDayChosen);
        m_calendar->showMonthOf(m_clock.today());
    } else {
        m_calendar->refresh();
    }
    m_calendar->show();
    m_calendar->raise();
    m_calendar->activateWindow();
}

CalendarInput TForm1::calendarInput() const {
    // Settings it cannot count with show her days without the bands.
    return {m_diary.snapshot(), countableCycleLength(), m_clock.today()};
}

void TForm1::CalendarDayChosen(QDate date) {
    raise();
    activateWindow();
    // An open panel is finished first; the future cannot be entered.
    if (!ui->Panel1->isEnabled() || date > m_clock.today())
        return;
    if (const int row = m_diary.rowDated(dateText(date)); row > 0) {
        ui->SG1->setRow(row);
        SG1DblClick();
        return;
    }
    // Nothing typed for another day goes with this one; her observations show what is
    // recorded for it.
    ui->DateL->setDate(date);
    ui->MaskTempricha->clear();
    clearDayInputs();
    showEntryObservations();
    ui->MaskTempricha->setFocus();
}

void TForm1::refreshCalendar() {
    if (m_calendar && m_calendar->isVisible())
        m_calendar->refresh();
}

} // namespace luneta
