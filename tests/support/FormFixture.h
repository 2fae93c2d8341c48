#pragma once

#include "app/Unit1.h"
#include "extras/ExtrasDatabase.h"
#include "results/Unit2.h"
#include "store/DataFiles.h"
#include "store/Store.h"

#include "app/DiaryGrid.h"
#include "platform/Fields.h"
#include "results/ResultsPreparation.h"

#include "ui_GBOptions.h"
#include "ui_Unit1.h"

#include "Fakes.h"
#include "ScriptedDialogs.h"
#include "TempFolder.h"

#include <gtest/gtest.h>
#include <memory>

namespace luneta::test {

// The main window over a fresh store, in an empty data folder, with scripted boxes and the
// clock fixed at 28.11.2007 08:00.
class FormFixture : public ::testing::Test {
protected:
    void SetUp() override { form = makeForm(); }

    std::unique_ptr<TForm1> makeForm() {
        return std::make_unique<TForm1>(store, files, extras, form2, dialogs, clock, shell);
    }

    static QDate today() { return QDate(2007, 11, 28); }

    // Puts rows straight into the shown diary, as a load would; the start dates stay.
    void putDiary(const QList<QStringList>& rows) {
        WorkingDiary diary = form->shownDiary().snapshot();
        diary.rows.clear();
        for (const QStringList& row : rows)
            diary.rows << DiaryRow{row.value(0), row.value(1), row.value(2),
                                   row.value(3), row.value(4), false};
        form->shownDiary().replace(diary);
    }
    // The same with the cycle length of the settings; every row measured at 09:00.
    void putDiary(const QList<DiaryEntry>& diary, int cycleLength) {
        QList<QStringList> rows;
        for (const DiaryEntry& e : diary)
            rows << QStringList{e.date, "09:00", e.cycleDay, e.temperature, ""};
        putDiary(rows);
        form->uiOptions->Elong->setText(QString::number(cycleLength));
    }

    // Gives a row of the shown diary a note, as an edit would.
    void putNote(int row, const QString& note) {
        DiaryRow changed = form->shownDiary().row(row);
        changed.note = note;
        form->shownDiary().edit(row, changed);
    }
    // Replaces the start dates of the shown diary; the rows stay.
    void putStartDates(const QStringList& dates) {
        WorkingDiary diary = form->shownDiary().snapshot();
        diary.startDates = dates;
        form->shownDiary().replace(diary);
    }

    // The text the diary grid shows in a cell, counted as the diary counts: row 0 is the header.
    QString cell(int column, int row) const {
        const QAbstractItemModel* shown = form->ui->SG1->model();
        return (row == 0 ? shown->headerData(column, Qt::Horizontal)
                         : shown->index(row - 1, column).data())
            .toString();
    }
    // The rows the diary grid shows, the header included.
    int gridRows() const { return form->ui->SG1->model()->rowCount() + 1; }
    // Whether the diary grid shows the measurement of a row as disturbed: in italics.
    bool shownDisturbed(int row) const {
        const QModelIndex temperature = form->ui->SG1->model()->index(row - 1, 3);
        return temperature.data(Qt::FontRole).value<QFont>().italic();
    }

    // Fills the entry panel and presses "Добавить".
    void add(QDate date, const char* temperature, const QString& note = {},
             bool disturbed = false) {
        form->ui->DateL->setDate(date);
        form->ui->MaskTempricha->setText(QString::fromLatin1(temperature));
        setMemoText(form->ui->DopInfo, note);
        form->ui->DisturbedBox->setChecked(disturbed);
        form->ui->BitBtn1->click();
    }
    // The same, for an add that must go through without a box.
    void addQuietly(QDate date, const char* temperature, const QString& note, bool disturbed) {
        add(date, temperature, note, disturbed);
        ASSERT_EQ(dialogs.take(), QList<ShownBox>{});
    }

    TempFolder dir;
    Store store;
    DataFiles files{dir.path()};
    ExtrasDatabase extras{dir.path()};
    ScriptedDialogs dialogs;
    FixedClock clock{QDateTime(today(), QTime(8, 0))};
    RecordingShell shell;
    TForm2 form2{store, dialogs};
    std::unique_ptr<TForm1> form;
};

} // namespace luneta::test
