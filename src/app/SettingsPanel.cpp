#include "app/Unit1.h"

#include "diary/CycleDayRule.h"
#include "diary/CycleForecast.h"
#include "diary/InputRules.h"
#include "platform/Clock.h"
#include "platform/Conversions.h"
#include "platform/Dialogs.h"
#include "platform/Errors.h"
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
    showNextPeriod();
}

void TForm1::Button1Click() {
    QListWidget* list = uiOptions->List_mes;
    if (refuse(uiOptions->DateMes, dateFault(uiOptions->DateMes->date())))
        return;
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
    showNextPeriod();
    offerCycleDayRecount(false);
}

void TForm1::Button2Click() {
    QListWidget* list = uiOptions->List_mes;
    const int selected = list->currentRow();
    if (selected < 0 || !list->item(selected)->isSelected()) {
        m_dialogs.warning(QStringLiteral("Выберите пожалуйста дату для удаления."));
        return;
    }
    if (m_dialogs.confirm(QStringLiteral("Вы действительно хотите удалить данную дату?"),
                          Buttons::YesNoCancel) == Answer::Yes) {
        delete list->takeItem(selected);
        showNextPeriod();
        offerCycleDayRecount(false);
    }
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

QList<QDate> TForm1::startDates() const {
    QList<QDate> dates;
    for (int i = 0; i < uiOptions->List_mes->count(); ++i)
        dates << parseDate(uiOptions->List_mes->item(i)->text());
    return dates;
}

void TForm1::RecountCycleDaysClick() {
    offerCycleDayRecount(true);
}

void TForm1::offerCycleDayRecount(bool asked) {
    QList<CycleDayChange> changes;
    try {
        QList<int> starts;
        for (const QDate& d : startDates())
            starts << dayNumber(d);
        QStringList dates, days;
        for (int r = 1; r <= dataCount(); ++r) {
            dates << ui->SG1->cell(0, r);
            days << ui->SG1->cell(2, r);
        }
        changes = cycleDayChanges(dates, days, cycleLength(), starts);
    } catch (const UserError&) {
        // Adding or removing a start date stays quiet about settings it cannot count with; the
        // menu command reports them.
        if (asked)
            throw;
        return;
    }
    if (changes.isEmpty()) {
        if (asked)
            m_dialogs.information(
                QStringLiteral("Дни цикла всех строк дневника уже посчитаны по настройкам."));
        return;
    }
    const int n = static_cast<int>(changes.size());
    const bool one = n % 10 == 1 && n % 100 != 11;
    if (m_dialogs.confirm(QStringLiteral("Пересчитать дни цикла для %1 %2 дневника?")
                              .arg(n)
                              .arg(one ? QStringLiteral("строки") : QStringLiteral("строк")),
                          Buttons::YesNo) != Answer::Yes)
        return;
    for (const CycleDayChange& change : changes)
        ui->SG1->setCell(2, change.row, change.cycleDay);
}

void TForm1::showNextPeriod() {
    // A quiet line: settings it cannot count with leave it empty rather than raise a box.
    try {
        ui->NextPeriodLabel->setText(
            nextPeriodText(nextPeriod(m_clock.today(), cycleLength(), startDates())));
    } catch (const UserError&) {
        ui->NextPeriodLabel->clear();
    }
}

QString TForm1::CalcCycleDay() {
    const int length = cycleLength();
    QList<int> starts;
    for (int i = 0; i < uiOptions->List_mes->count(); ++i)
        starts << dayNumber(parseDate(uiOptions->List_mes->item(i)->text()));
    return QString::number(cycleDay(dayNumber(ui->DateL->date()), length, starts));
}

} // namespace luneta
