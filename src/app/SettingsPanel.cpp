/*
 * Handles the settings panel: it checks its fields, moves between them on Enter, keeps the
 * start-date list in step with the diary's signals, and offers to recount cycle days.
 * `cycleLength` parses the field and throws `UserError` when the text cannot be counted with.
 * `countableCycleLength`, `showNextPeriod` and the quiet form of `offerCycleDayRecount` turn that
 * error into 0, an empty line or silence. The start-date list changes only through the diary's
 * signals, so `listStartDates` must be connected before the diary announces any dates.
 */
#include "app/Unit1.h"

#include "calendar/CalendarMonth.h"
#include "diary/CycleDayRule.h"
#include "diary/CycleForecast.h"
#include "diary/InputRules.h"
#include "platform/Clock.h"
#include "platform/Conversions.h"
#include "platform/Dialogs.h"
#include "platform/Errors.h"
#include "platform/Fields.h"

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
    // Reached only with a valid time; the next-period line is then redrawn with the new settings.
    closePanel(GBOptions);
    showNextPeriod();
}

void TForm1::Button1Click() {
    // The picker's date is checked before it becomes text; `addStartDate` then checks that text
    // against the diary.
    if (refuse(uiOptions->DateMes, dateFault(uiOptions->DateMes->date())))
        return;
    addStartDate(dateText(uiOptions->DateMes->date()));
}

void TForm1::addStartDate(const QString& date) {
    // The diary's own refusal is shown, and nothing is added.
    if (const QString fault = m_diary.startDateFault(date); !fault.isEmpty()) {
        m_dialogs.warning(fault);
        return;
    }
    m_diary.addStartDate(date);
    // Quiet: settings that cannot be counted with are not reported here.
    offerCycleDayRecount(false);
}

void TForm1::Button2Click() {
    QListWidget* list = uiOptions->List_mes;
    const int selected = list->currentRow();
    // A current row can remain without a selection, so both are checked.
    if (selected < 0 || !list->item(selected)->isSelected()) {
        m_dialogs.warning(QStringLiteral("Выберите пожалуйста дату для удаления."));
        return;
    }
    if (m_dialogs.confirm(QStringLiteral("Вы действительно хотите удалить данную дату?"),
                          Buttons::YesNoCancel) == Answer::Yes) {
        // The list row is used as the diary's start-date index; the two match because the list is
        // only changed by the diary's signals.
        m_diary.removeStartDate(selected);
        offerCycleDayRecount(false);
    }
}

void TForm1::MaskTimeExit() {
    // Leaving the field only warns; `refuse` puts the focus back into it.
    refuse(uiOptions->MaskTime, timeFault(maskText(uiOptions->MaskTime)));
}

void TForm1::LEnameKeyPress(int& key) {
    if (key == kEnterKey)
        stepTo(uiOptions->MaskTime);
}

void TForm1::MaskTimeKeyPress(int& key) {
    // A key set to 0 is swallowed by the field's event filter.
    if (!digitKeyPasses(key, DigitKeys::TimeWithEnter))
        key = 0;
    // Enter gets this far only because `TimeWithEnter` lets it through.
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

// Gives 0 instead of an error, for callers that run while she types.
int TForm1::countableCycleLength() const {
    try {
        return cycleLength();
    } catch (const UserError&) {
        return 0;
    }
}

void TForm1::listStartDates() {
    QListWidget* list = uiOptions->List_mes;
    // Inserted at the diary's own index, so list rows and diary indices stay equal.
    connect(&m_diary, &Diary::startDateAdded, list,
            [this, list](int index) { list->insertItem(index, m_diary.startDates()[index]); });
    connect(&m_diary, &Diary::startDateRemoved, list,
            [list](int index) { delete list->takeItem(index); });
    connect(&m_diary, &Diary::startDatesReset, list, [this, list] {
        list->clear();
        list->addItems(m_diary.startDates());
    });
}

void TForm1::RecountCycleDaysClick() {
    offerCycleDayRecount(true);
}

void TForm1::offerCycleDayRecount(bool asked) {
    QList<CycleDayChange> changes;
    try {
        // The start dates are read before the cycle length, as they always have been.
        const QList<QDate> starts = m_diary.startDays();
        changes = m_diary.cycleDayChanges(cycleLength(), starts);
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
    // Russian count form: n = 21 gives 21 % 10 == 1 and 21 % 100 == 21, so "строки"; n = 11 gives
    // 11 % 100 == 11, so "строк".
    const int n = static_cast<int>(changes.size());
    const bool one = n % 10 == 1 && n % 100 != 11;
    if (m_dialogs.confirm(QStringLiteral("Пересчитать дни цикла для %1 %2 дневника?")
                              .arg(n)
                              .arg(one ? QStringLiteral("строки") : QStringLiteral("строк")),
                          Buttons::YesNoDefaultYes) != Answer::Yes)
        return;
    // Only the changes counted before she confirmed are applied.
    m_diary.recountCycleDays(changes);
}

void TForm1::showNextPeriod() {
    // A quiet line: settings it cannot count with leave it empty rather than raise a box.
    try {
        QString text =
            nextPeriodText(nextPeriod(m_clock.today(), cycleLength(), m_diary.startDays()));
        if (const QString fertile = fertileDaysText(herCycles(calendarInput()), m_clock.today());
            !fertile.isEmpty())
            text += QLatin1Char(' ') + fertile;
        ui->NextPeriodLabel->setText(text);
    } catch (const UserError&) {
        ui->NextPeriodLabel->clear();
    }
    // The calendar is refreshed even when the line has been cleared.
    refreshCalendar();
}

QString TForm1::CalcCycleDay() {
    // Throws `UserError` to the caller when the cycle length cannot be counted.
    const int length = cycleLength();
    return m_diary.cycleDayOf(ui->DateL->date(), length);
}

} // namespace luneta
