#include "app/Unit1.h"

#include "diary/DateSort.h"
#include "diary/InputRules.h"
#include "platform/Clock.h"
#include "platform/Conversions.h"
#include "platform/Dialogs.h"
#include "platform/Fields.h"
#include "store/Store.h"

#include "ui_GBOptions.h"
#include "ui_Unit1.h"

namespace luneta {

void TForm1::BitBtn1Click() {
    addMeasurement();
}

bool TForm1::addMeasurement() {
    if (uiOptions->Elong->text().isEmpty()) {
        m_dialogs.warning(QStringLiteral("Не введена длительность цикла в настройках программы."));
        return false;
    }
    if (uiOptions->List_mes->count() == 0) {
        m_dialogs.warning(QStringLiteral(
            "Не введена хотябы 1 дата начала месячного цикла в настройках программы."));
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
    if (dayNumber(date) > dayNumber(m_clock.today())) {
        refuse(ui->DateL,
               QStringLiteral("Выбранная вами дата больше текущей. Пожалуйста измените дату."));
        return false;
    }
    if (refuse(ui->DateL, dateFault(date)))
        return false;

    StringGrid* grid = ui->SG1;
    const QString day = dateText(date);
    for (int r = 1; r < grid->rows(); ++r) {
        if (grid->cell(0, r) != day)
            continue;
        if (m_dialogs.confirm(
                QStringLiteral("Заносимая Вами дата уже существует. Хотите изменить данные?"),
                Buttons::YesNoCancel) == Answer::Yes) {
            const QString cycleDay = CalcCycleDay();
            grid->setCell(0, r, day);
            grid->setCell(1, r, maskText(uiOptions->MaskTime));
            grid->setCell(2, r, cycleDay);
            grid->setCell(3, r, maskText(ui->MaskTempricha));
            grid->setCell(4, r, cleanNote(memoText(ui->DopInfo)));
            setDisturbed(r, ui->DisturbedBox->isChecked());
            grid->setRow(r);
            clearDayInputs();
            return true;
        }
        return false;
    }

    // Everything that can fail is read before the grid changes: the cycle day, then every date
    // of the diary in the scratch table of the sort. Its cell 0, which the sort does not use,
    // carries the row's "нарушено" mark.
    const int count = dataCount() > 0 ? grid->rows() - 1 : 0;
    if (count >= kMaxRows) {
        m_dialogs.warning(QStringLiteral("В дневнике уже %1 измерений, больше сохранить нельзя. "
                                         "Удалите старые строки, чтобы добавить новую.")
                              .arg(kMaxRows));
        return false;
    }
    const QString cycleDay = CalcCycleDay();
    TRowTable& table = m_store.RowTable;
    for (int r = 1; r <= count; ++r) {
        table[r][0] = disturbed(r) ? QStringLiteral("1") : QString();
        table[r][1] = QString::number(dayNumber(parseDate(grid->cell(0, r))));
        for (int c = 1; c < 5; ++c)
            table[r][c + 1] = grid->cell(c, r);
    }
    const int added = count + 1;
    table[added] = {ui->DisturbedBox->isChecked() ? QStringLiteral("1") : QString(),
                    QString::number(dayNumber(date)),
                    maskText(uiOptions->MaskTime),
                    cycleDay,
                    maskText(ui->MaskTempricha),
                    cleanNote(memoText(ui->DopInfo))};
    sortByDay(table, added);

    grid->setRows(added + 1);
    const QString addedDay = QString::number(dayNumber(date));
    int addedRow = added;
    for (int r = 1; r <= added; ++r) {
        if (table[r][1] == addedDay)
            addedRow = r;
        grid->setCell(0, r, dateText(dateOfDay(parseInt(table[r][1]))));
        for (int c = 1; c < 5; ++c)
            grid->setCell(c, r, table[r][c + 1]);
        setDisturbed(r, !table[r][0].isEmpty());
    }
    dataCount() = added;
    // The row that changed is shown and selected, wherever its date put it.
    grid->setRow(addedRow);
    grid->scrollToItem(grid->item(addedRow - 1, 0));
    clearDayInputs();
    return true;
}

void TForm1::clearDayInputs() {
    // The next day's measurement must not inherit today's note or mark.
    ui->DopInfo->clear();
    ui->DisturbedBox->setChecked(false);
}

bool TForm1::diaryHasDate(QDate date) const {
    const QString day = dateText(date);
    for (int r = 1; r <= m_store.Profiles(m_store.CurrentProfile).DataCount; ++r)
        if (ui->SG1->cell(0, r) == day)
            return true;
    return false;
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

void TForm1::BitBtn4Click() {
    StringGrid* grid = ui->SG1;
    const int r = grid->row();
    if (m_dialogs.confirm(QStringLiteral("Вы действительно хотите удалить одну дату наблюдения (") +
                              grid->cell(0, r) + QStringLiteral(") из дневника?"),
                          Buttons::YesNoCancel) != Answer::Yes)
        return;
    const WorkingDiary before = workingDiary();
    const QString date = grid->cell(0, r);
    for (int i = r; i < grid->rows() - 1; ++i) {
        for (int c = 0; c < 5; ++c)
            grid->setCell(c, i, grid->cell(c, i + 1));
        setDisturbed(i, disturbed(i + 1));
    }
    clearDiaryRow(grid->rows() - 1);
    dataCount() = std::max(dataCount() - 1, 0);
    if (grid->rows() > 2)
        grid->setRows(grid->rows() - 1);
    recordUndo(QStringLiteral("удаление строки ") + date, before);
}

void TForm1::BitBtn3Click() {
    if (m_dialogs.confirm(QStringLiteral("После очищения данных наблюдения восстановить их не "
                                         "удасться. Вы действительно хотите очистить данные?"),
                          Buttons::YesNoCancel) != Answer::Yes)
        return;
    const WorkingDiary before = workingDiary();
    clearDiary();
    dataCount() = 0;
    recordUndo(QStringLiteral("очистку дневника"), before);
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
    QString found;
    for (int r = 1; r <= dataCount(); ++r)
        if (ui->SG1->cell(2, r) == wanted)
            found += ui->SG1->cell(3, r) + QStringLiteral("; ");
    ui->Label7->setText(found);
}

void TForm1::LEdayKeyPress(int& key) {
    if (!digitKeyPasses(key, DigitKeys::WithoutEnter))
        key = 0;
}

} // namespace luneta
