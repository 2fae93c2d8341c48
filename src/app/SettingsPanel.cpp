#include "app/Unit1.h"

#include "diary/CycleDayRule.h"
#include "diary/InputRules.h"
#include "platform/Conversions.h"
#include "platform/Dialogs.h"
#include "platform/Fields.h"
#include "store/Records.h"

#include "ui_GBOptions.h"
#include "ui_Unit1.h"

namespace luneta {

void TForm1::N8Click() {
    openPanel(GBOptions);
}

void TForm1::Button6Click() {
    // A half-typed measurement time would be stored with every later measurement.
    if (refuse(uiOptions->MaskTime, timeFault(maskText(uiOptions->MaskTime))))
        return;
    closePanel(GBOptions);
}

void TForm1::Button1Click() {
    QListWidget* list = uiOptions->List_mes;
    const QString date = dateText(uiOptions->DateMes->date());
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->text() == date) {
            m_dialogs.warning(QStringLiteral("Данная дата уже добавленна"));
            return;
        }
    // The profile keeps at most this many start dates; more would be lost on saving.
    if (list->count() >= kMaxMesDates) {
        m_dialogs.warning(QStringLiteral("В списке уже %1 дат начала месячных, больше сохранить "
                                         "нельзя. Удалите старую дату, чтобы добавить новую.")
                              .arg(kMaxMesDates));
        return;
    }
    list->addItem(date);
}

void TForm1::Button2Click() {
    QListWidget* list = uiOptions->List_mes;
    const int selected = list->currentRow();
    if (selected < 0 || !list->item(selected)->isSelected()) {
        m_dialogs.warning(QStringLiteral("Выберите пожалуйста дату для удаления."));
        return;
    }
    if (m_dialogs.confirm(QStringLiteral("Вы действительно хотите удалить данную дату?"),
                          Buttons::YesNoCancel) == Answer::Yes)
        delete list->takeItem(selected);
}

void TForm1::MaskTimeExit() {
    refuse(uiOptions->MaskTime, timeFault(maskText(uiOptions->MaskTime)));
}

void TForm1::LEnameKeyPress(int& key) {
    if (key == kEnterKey)
        stepTo(uiOptions->MaskTime);
}

void TForm1::MaskTimeKeyPress(int& key) {
    if (!digitKeyPasses(key, DigitKeys::TimeWithEnter))
        key = 0;
    if (key == kEnterKey)
        stepTo(uiOptions->Elong);
}

void TForm1::ElongKeyPress(int& key) {
    if (!digitKeyPasses(key, DigitKeys::WithEnter))
        key = 0;
    if (key == kEnterKey)
        stepTo(uiOptions->DateMes);
}

int TForm1::cycleLength() const {
    return cycleLengthOf(uiOptions->Elong->text());
}

QString TForm1::CalcCycleDay() {
    const int length = cycleLength();
    QList<int> starts;
    for (int i = 0; i < uiOptions->List_mes->count(); ++i)
        starts << dayNumber(parseDate(uiOptions->List_mes->item(i)->text()));
    return QString::number(cycleDay(dayNumber(ui->DateL->date()), length, starts));
}

} // namespace luneta
