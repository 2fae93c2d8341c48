#include "app/Unit1.h"

#include "diary/InputRules.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/Fields.h"
#include "platform/Shell.h"
#include "platform/TrayIcon.h"

#include "ui_GBOptions.h"
#include "ui_Premaind.h"

namespace luneta {

void TForm1::N11Click() {
    m_reminderBeforePanel = {maskText(uiReminder->Tremaind), uiReminder->CheckBox1->isChecked(),
                             uiReminder->CheckBox2->isChecked(),
                             uiReminder->CheckBox3->isChecked()};
    openPanel(Premaind);
}

void TForm1::BitBtn5Click() {
    // A half-typed time would only surface as a conversion error, and is kept with the profile.
    if (refuse(uiReminder->Tremaind, timeFault(maskText(uiReminder->Tremaind))))
        return;
    // A reminder switched off never comes, so it cannot come after the measurement.
    if (uiReminder->CheckBox1->isChecked()) {
        const QString measurementFault = timeFault(maskText(uiOptions->MaskTime));
        if (!measurementFault.isEmpty()) {
            m_dialogs.warning(measurementFault);
            return;
        }
        if (refuse(uiReminder->Tremaind, reminderTimeFault(maskText(uiReminder->Tremaind),
                                                           maskText(uiOptions->MaskTime))))
            return;
    }
    const QString kindFault =
        reminderKindFault(uiReminder->CheckBox1->isChecked(), uiReminder->CheckBox2->isChecked(),
                          uiReminder->CheckBox3->isChecked());
    if (!kindFault.isEmpty()) {
        m_dialogs.warning(kindFault);
        return;
    }
    SwitchReminder();
    closePanel(Premaind);
}

void TForm1::ReminderCancelClick() {
    // Only OK switches the reminder; the controls go back to the settings it runs with.
    const ReminderControls& before = m_reminderBeforePanel;
    uiReminder->Tremaind->setText(before.time);
    uiReminder->CheckBox1->setChecked(before.on);
    uiReminder->CheckBox2->setChecked(before.message);
    uiReminder->CheckBox3->setChecked(before.beep);
    closePanel(Premaind);
}

void TForm1::TremaindExit() {
    refuse(uiReminder->Tremaind, timeFault(maskText(uiReminder->Tremaind)));
}

void TForm1::TremaindKeyPress(int& key) {
    if (key == kEnterKey)
        BitBtn5Click();
}

void TForm1::SwitchReminder() {
    m_reminder.switchOn(uiReminder->CheckBox1->isChecked());
    showReminderState();
}

void TForm1::showReminderState() {
    if (m_reminder.timerRuns())
        Timer1.start();
    else
        Timer1.stop();
    CTI->setImageIndex(m_reminder.trayImage());
}

void TForm1::Timer1Timer() {
    // A day already measured needs no reminder; the reminder stays armed for the next one.
    if (m_diary.holdsDate(m_clock.today()))
        return;
    if (!m_reminder.tick(maskText(uiReminder->Tremaind), m_clock.now()))
        return;
    // The timer stops before the beep and the box, so that no tick comes while the box is open;
    // afterwards it runs on for the next day's reminder.
    showReminderState();
    if (uiReminder->CheckBox3->isChecked())
        m_shell.beep();
    if (uiReminder->CheckBox2->isChecked())
        m_dialogs.confirm(QStringLiteral("Скоро время мерять базальную температуру"), Buttons::Ok);
    m_reminder.rearm();
    showReminderState();
}

void TForm1::CTIDblClick() {
    CTI->showMainForm();
}

} // namespace luneta
