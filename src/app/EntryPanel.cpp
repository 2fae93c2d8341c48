#include "app/Unit1.h"

#include "app/ObservationControls.h"
#include "diary/InputRules.h"
#include "platform/Clock.h"
#include "platform/Conversions.h"
#include "platform/Dialogs.h"
#include "platform/Fields.h"
#include "store/Store.h"

#include "ui_GBOptions.h"
#include "ui_Unit1.h"

namespace luneta {

namespace {

const QString kNoStartDate =
    QStringLiteral("Не введена хотябы 1 дата начала месячного цикла в настройках программы.");

} // namespace

void TForm1::BitBtn1Click() {
    addMeasurement();
}

bool TForm1::addMeasurement() {
    // Read before any question: an answer may change the diary, which the controls follow.
    const DayObservations chosen = entryObservations().chosen();
    // Observations she chose and no temperature make a day of their own; a note or mark needs
    // a measurement to stand on, and observations already recorded are no new entry.
    if (maskText(ui->MaskTempricha) == QStringLiteral("  , ") && memoText(ui->DopInfo).isEmpty() &&
        !ui->DisturbedBox->isChecked() && chosen != m_diary.observations(ui->DateL->date()))
        return addObservations(ui->DateL->date(), chosen);
    if (uiOptions->Elong->text().isEmpty()) {
        m_dialogs.warning(QStringLiteral("Не введена длительность цикла в настройках программы."));
        return false;
    }
    // Her first day of bleeding may give the first start date: she is asked once nothing else
    // stops the add.
    if (m_diary.startDates().isEmpty() && chosen.bleeding < Bleeding::Light) {
        m_dialogs.warning(kNoStartDate);
        return false;
    }
    if (maskText(ui->MaskTempricha) == QStringLiteral("  , ")) {
        refuse(ui->MaskTempricha, QStringLiteral("Не введена температура."));
        return false;
    }
    // A half-typed value would be stored as another one ("36, ", "12:3 ").
    if (refuse(ui->MaskTempricha, temperatureFault(maskText(ui->MaskTempricha))))
        return false;
    if (maskText(uiOptions->MaskTime) == QStringLiteral("  :  ")) {
        m_dialogs.warning(
            QStringLiteral("Не введено время измерения температуры в настройках программы."));
        return false;
    }
    const QString timeFaultText = timeFault(maskText(uiOptions->MaskTime));
    if (!timeFaultText.isEmpty()) {
        m_dialogs.warning(timeFaultText);
        return false;
    }
    const QDate date = ui->DateL->date();
    if (refuseEntryDate(date))
        return false;

    // The cycle day is counted only once the questions, if any, are answered: a new start date
    // makes the day the first of its cycle.
    const QString day = dateText(date);
    const DayObservations before = m_diary.observations(date);
    const auto measurement = [&] {
        return DiaryRow{day,
                        maskText(uiOptions->MaskTime),
                        CalcCycleDay(),
                        maskText(ui->MaskTempricha),
                        cleanNote(memoText(ui->DopInfo)),
                        ui->DisturbedBox->isChecked(),
                        chosen};
    };
    // Without a start date no cycle day can be counted.
    const auto takeStartDate = [&] {
        offerStartDate(date, before, chosen);
        if (!m_diary.startDates().isEmpty())
            return true;
        m_dialogs.warning(kNoStartDate);
        return false;
    };
    if (const int r = m_diary.rowDated(day)) {
        if (m_dialogs.confirm(
                QStringLiteral("Заносимая Вами дата уже существует. Хотите изменить данные?"),
                Buttons::YesNoCancel) != Answer::Yes)
            return false;
        if (!takeStartDate())
            return false;
        m_diary.edit(r, measurement());
        // Observations she took away go too: the row keeps none of them.
        m_diary.setObservations(date, chosen);
        ui->SG1->setRow(r);
        clearDayInputs();
        return true;
    }

    if (const QString full = m_diary.roomFault(); !full.isEmpty()) {
        m_dialogs.warning(full);
        return false;
    }
    if (!takeStartDate())
        return false;
    const int added = m_diary.add(measurement(), m_store.RowTable);
    // A day recorded before without a measurement, whose observations she took away.
    m_diary.setObservations(date, chosen);
    // The row that changed is shown and selected, wherever its date put it.
    ui->SG1->setRow(added);
    ui->SG1->scrollToRow(added);
    clearDayInputs();
    return true;
}

bool TForm1::refuseEntryDate(QDate date) {
    if (dayNumber(date) > dayNumber(m_clock.today()))
        return refuse(ui->DateL, QStringLiteral("Выбранная вами дата больше текущей. Пожалуйста "
                                                "измените дату."));
    return refuse(ui->DateL, dateFault(date));
}

bool TForm1::addObservations(QDate date, const DayObservations& observations) {
    if (refuseEntryDate(date))
        return false;
    offerStartDate(date, m_diary.observations(date), observations);
    m_diary.setObservations(date, observations);
    return true;
}

void TForm1::offerStartDate(QDate date, const DayObservations& before,
                            const DayObservations& after) {
    // Spotting does not start a period, nor does a day that goes on one already recorded.
    const auto bleeds = [](const DayObservations& day) { return day.bleeding >= Bleeding::Light; };
    const QString day = dateText(date);
    if (!bleeds(after) || bleeds(before) || bleeds(m_diary.observations(date.addDays(-1))) ||
        bleeds(m_diary.observations(date.addDays(-2))) || m_diary.startDates().contains(day))
        return;
    if (m_dialogs.confirm(QStringLiteral("Отметить %1 как первый день месячных?").arg(day),
                          Buttons::YesNoDefaultYes) == Answer::Yes)
        addStartDate(day);
}

ObservationControls TForm1::entryObservations() const {
    return {ui->BleedingBox, ui->MucusBox, ui->OvulationTestBox, ui->IntimacyBox};
}

void TForm1::showEntryObservations() {
    entryObservations().show(m_diary.observations(ui->DateL->date()));
}

void TForm1::clearDayInputs() {
    // The next day's measurement must not inherit today's note or mark.
    ui->DopInfo->clear();
    ui->DisturbedBox->setChecked(false);
}

void TForm1::MaskTemprichaExit() {
    refuse(ui->MaskTempricha, temperatureFault(maskText(ui->MaskTempricha)));
}

void TForm1::DopInfoExit() {
    refuse(ui->DopInfo, noteFault(memoText(ui->DopInfo)));
}

void TForm1::MaskTemprichaKeyPress(int& key) {
    if (key == kEnterKey)
        stepTo(ui->DopInfo);
}

void TForm1::DopInfoKeyPress(int& key) {
    // An Enter that added the row is used up: it must not leave a line break in the emptied
    // note.
    if (key == kEnterKey && addMeasurement())
        key = 0;
}

void TForm1::ObservationKeyPress(int& key) {
    if (key == kEnterKey && addMeasurement())
        key = 0;
}

void TForm1::BitBtn4Click() {
    const int r = ui->SG1->row();
    const QString date = m_diary.row(r).date;
    if (m_dialogs.confirm(QStringLiteral("Вы действительно хотите удалить одну дату наблюдения (") +
                              date + QStringLiteral(") из дневника?"),
                          Buttons::YesNoCancel) != Answer::Yes)
        return;
    m_diary.remove(r);
}

void TForm1::BitBtn3Click() {
    if (m_dialogs.confirm(QStringLiteral("После очищения данных наблюдения восстановить их не "
                                         "удасться. Вы действительно хотите очистить данные?"),
                          Buttons::YesNoCancel) != Answer::Yes)
        return;
    m_diary.clear();
}

void TForm1::Button3Click() {
    const int day = parseInt(ui->LEday->text());
    if (day > cycleLength()) {
        refuse(ui->LEday,
               QStringLiteral("Введенный вами день выходит за рамки длительности Вашего цикла"));
        return;
    }
    ui->Label7->clear();
    const QString wanted = ui->LEday->text();
    if (wanted == QStringLiteral("0"))
        return;
    ui->Label7->setText(m_diary.temperaturesOnCycleDay(wanted));
}

void TForm1::LEdayKeyPress(int& key) {
    if (!digitKeyPasses(key, DigitKeys::WithoutEnter))
        key = 0;
}

} // namespace luneta
