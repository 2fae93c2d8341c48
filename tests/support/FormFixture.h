#pragma once

#include "app/Unit1.h"
#include "extras/ExtrasDatabase.h"
#include "results/Unit2.h"
#include "store/DataFiles.h"
#include "store/Store.h"

#include "platform/Fields.h"
#include "platform/StringGrid.h"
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

    // Puts rows straight into the diary grid of the shown profile, as a load would.
    void putDiary(const QList<QStringList>& rows) {
        StringGrid* grid = form->ui->SG1;
        grid->setRows(std::max<int>(rows.size(), 1) + 1);
        for (int r = 1; r <= rows.size(); ++r)
            for (int c = 0; c < 5; ++c)
                grid->setCell(c, r, rows[r - 1].value(c));
        store.Profiles(store.CurrentProfile).DataCount = static_cast<int>(rows.size());
    }
    // The same with the cycle length of the settings; every row measured at 09:00.
    void putDiary(const QList<DiaryEntry>& diary, int cycleLength) {
        QList<QStringList> rows;
        for (const DiaryEntry& e : diary)
            rows << QStringList{e.date, "09:00", e.cycleDay, e.temperature, ""};
        putDiary(rows);
        form->uiOptions->Elong->setText(QString::number(cycleLength));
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
