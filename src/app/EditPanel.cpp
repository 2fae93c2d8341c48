/*
 * Handlers of the edit panel (Pedit). A double-click on the grid loads the current diary row into
 * the panel. Button7 checks the fields one by one, stopping at the first fault, then writes them
 * back over the grid's current row at save time. The exit and key handlers report faults early and
 * move focus on Enter.
 */
#include "app/Unit1.h"

#include "app/ObservationControls.h"
#include "diary/InputRules.h"
#include "platform/Clock.h"
#include "platform/Conversions.h"
#include "platform/Dialogs.h"
#include "platform/Fields.h"

#include "ui_Pedit.h"
#include "ui_Unit1.h"

namespace luneta {

void TForm1::SG1DblClick() {
    const DiaryRow row = m_diary.row(ui->SG1->row());
    // The blank row of an empty diary cannot be edited.
    if (row.date.isEmpty())
        return;
    // The panel is filled only from the row's stored texts, so the date text must parse as a date.
    uiEdit->DateTimePicker1->setDate(parseDate(row.date));
    uiEdit->MaskEdit2->setText(row.time);
    uiEdit->Edit1->setText(row.cycleDay);
    uiEdit->MaskEdit1->setText(row.temperature);
    uiEdit->Edit2->setText(row.note);
    uiEdit->EditDisturbedBox->setChecked(row.disturbed);
    editObservations().show(row.observations);
    openPanel(Pedit);
}

void TForm1::Button7Click() {
    // "  , " is the temperature mask with nothing typed; it is checked first so the message says
    // that nothing was entered rather than naming a format fault.
    if (maskText(uiEdit->MaskEdit1) == QStringLiteral("  , ")) {
        refuse(uiEdit->MaskEdit1, QStringLiteral("Не введена температура."));
        return;
    }
    if (refuse(uiEdit->MaskEdit1, temperatureFault(maskText(uiEdit->MaskEdit1))))
        return;
    // "  :  " is the time mask's empty text, handled the same way as the temperature.
    if (maskText(uiEdit->MaskEdit2) == QStringLiteral("  :  ")) {
        refuse(uiEdit->MaskEdit2, QStringLiteral("Не введено время измерения температуры."));
        return;
    }
    if (refuse(uiEdit->MaskEdit2, timeFault(maskText(uiEdit->MaskEdit2))))
        return;
    const QString day = uiEdit->Edit1->text();
    // Only empty and "0" are refused here; the key handler already lets only digits in, and the
    // range is checked only when the field is left.
    if (day.isEmpty() || day == QStringLiteral("0")) {
        refuse(uiEdit->Edit1, QStringLiteral("Неверно введен день цикла ."));
        return;
    }
    const QDate date = uiEdit->DateTimePicker1->date();
    if (dayNumber(date) > dayNumber(m_clock.today())) {
        refuse(uiEdit->DateTimePicker1,
               QStringLiteral("Выбранная вами дата больше текущей. Пожалуйста измените дату."));
        return;
    }
    if (refuse(uiEdit->DateTimePicker1, dateFault(date)))
        return;
    // The panel is closed before the diary changes.
    closePanel(Pedit);
    const int r = ui->SG1->row();
    const DayObservations chosen = editObservations().chosen();
    // Read before the edit, so the start-date offer compares the date's earlier observations with
    // the new ones.
    const DayObservations before = m_diary.observations(date);
    // Taken from the row before the edit: when the edit is given no observations, the row keeps
    // its own, so clearing them needs the extra call below.
    const bool takenAway = chosen.isEmpty() && !m_diary.row(r).observations.isEmpty();
    m_diary.edit(r, DiaryRow{dateText(date), maskText(uiEdit->MaskEdit2), day,
                             maskText(uiEdit->MaskEdit1), cleanNote(uiEdit->Edit2->text()),
                             uiEdit->EditDisturbedBox->isChecked(), chosen});
    // A row given none keeps its own; these she took away.
    if (takenAway)
        m_diary.setObservations(date, chosen);
    // May ask whether this date starts a period and add it as a start date.
    offerStartDate(date, before, chosen);
}

ObservationControls TForm1::editObservations() {
    return {uiEdit->EditBleedingBox, uiEdit->EditMucusBox, uiEdit->EditOvulationTestBox,
            uiEdit->EditIntimacyBox};
}

void TForm1::Button14Click() {
    closePanel(Pedit);
}

void TForm1::MaskEdit2Exit() {
    refuse(uiEdit->MaskEdit2, timeFault(maskText(uiEdit->MaskEdit2)));
}

void TForm1::Edit1Exit() {
    const int day = parseInt(uiEdit->Edit1->text());
    // Allows five days past the cycle length: with a length of 28, day 33 passes and day 34 is
    // refused.
    if (day > cycleLength() + 5)
        refuse(uiEdit->Edit1,
               QStringLiteral("Введенный день цикла выходит за рамки длительности цикла."));
}

void TForm1::MaskEdit1Exit() {
    refuse(uiEdit->MaskEdit1, temperatureFault(maskText(uiEdit->MaskEdit1)));
}

void TForm1::Edit2Exit() {
    refuse(uiEdit->Edit2, noteFault(uiEdit->Edit2->text()));
}

void TForm1::Edit1KeyPress(int& key) {
    // Non-digit keys are dropped; Enter passes the filter and then moves on.
    if (!digitKeyPasses(key, DigitKeys::WithEnter))
        key = 0;
    if (key == kEnterKey)
        stepTo(uiEdit->MaskEdit1);
}

void TForm1::MaskEdit2KeyPress(int& key) {
    if (key == kEnterKey)
        stepTo(uiEdit->Edit1);
}

void TForm1::MaskEdit1KeyPress(int& key) {
    if (key == kEnterKey)
        stepTo(uiEdit->Edit2);
}

void TForm1::Edit2KeyPress(int& key) {
    // Enter in the note saves the row as the save button does.
    if (key == kEnterKey)
        Button7Click();
}

void TForm1::EditObservationKeyPress(int& key) {
    if (key == kEnterKey)
        Button7Click();
}

} // namespace luneta
