#include "app/Unit1.h"

#include "exchange/DiaryCsv.h"
#include "exchange/DiaryImport.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/Fields.h"
#include "platform/SaveFolder.h"
#include "platform/StringGrid.h"
#include "platform/WholeFile.h"
#include "store/Store.h"

#include "ui_GBOptions.h"
#include "ui_Unit1.h"

#include <QDir>
#include <QFileInfo>

namespace luneta {

namespace {

const QString kCsvFilter = QStringLiteral("CSV (*.csv);;all (*.*)");

} // namespace

WorkingDiary TForm1::workingDiary() const {
    WorkingDiary diary;
    const StringGrid* grid = ui->SG1;
    const int count = m_store.Profiles(m_store.CurrentProfile).DataCount;
    for (int r = 1; r <= count; ++r)
        diary.rows << DiaryRow{grid->cell(0, r), grid->cell(1, r), grid->cell(2, r),
                               grid->cell(3, r), grid->cell(4, r), disturbed(r)};
    for (int i = 0; i < uiOptions->List_mes->count(); ++i)
        diary.startDates << uiOptions->List_mes->item(i)->text();
    return diary;
}

void TForm1::showDiary(const WorkingDiary& diary) {
    StringGrid* grid = ui->SG1;
    const int count = static_cast<int>(diary.rows.size());
    grid->setRows(std::max(count, 1) + 1);
    if (count == 0)
        clearDiaryRow(1);
    for (int r = 1; r <= count; ++r) {
        const DiaryRow& row = diary.rows[r - 1];
        grid->setCell(0, r, row.date);
        grid->setCell(1, r, row.time);
        grid->setCell(2, r, row.cycleDay);
        grid->setCell(3, r, row.temperature);
        grid->setCell(4, r, row.note);
        setDisturbed(r, row.disturbed);
    }
    dataCount() = count;
    uiOptions->List_mes->clear();
    uiOptions->List_mes->addItems(diary.startDates);
}

void TForm1::ExportCsvClick() {
    const QString profile = m_store.ProfileList.CurrentName.text();
    // The file is named for her: "default" means nothing outside the program.
    const CsvExport file =
        exportDiary(savedFileOwner(profile, uiOptions->LEname->text()), workingDiary());
    const QString path =
        m_dialogs.saveFileName(QStringLiteral("Экспорт в CSV"), file.fileName, kCsvFilter);
    if (path.isEmpty())
        return;
    const QString shown = QDir::toNativeSeparators(path);
    if (QFileInfo::exists(path) &&
        m_dialogs.confirm(QStringLiteral("Файл «%1» уже существует. Заменить его?").arg(shown),
                          Buttons::YesNo) != Answer::Yes)
        return;
    writeFileWhole(path, file.bytes);
    m_dialogs.information(
        QStringLiteral("Дневник профиля %1 выгружен в файл «%2».").arg(profile, shown));
}

void TForm1::ImportCsvClick() {
    // A diary or setting the import cannot work with stops it before any question.
    const WorkingDiary diary = workingDiary();
    const int length = cycleLength();
    const QString path = m_dialogs.openFileName(QStringLiteral("Импорт из CSV"), kCsvFilter);
    if (path.isEmpty())
        return;
    const auto reading =
        readImport(readImportFile(path), m_clock.today(), maskText(uiOptions->MaskTime));
    if (const auto* refusal = std::get_if<ImportRefusal>(&reading)) {
        m_dialogs.warning(refusal->message);
        return;
    }
    const ImportPlan& plan = std::get<ImportPlan>(reading);
    const ImportEffect effect = importEffect(plan, diary);

    ImportMode mode = ImportMode::Add;
    switch (m_dialogs.choose(importSummary(plan, effect), kImportChoices, importDetails(plan))) {
    case 0:
        break;
    case 1: {
        const QString question = replaceQuestion(effect);
        if (!question.isEmpty() && m_dialogs.confirm(question, Buttons::YesNo) != Answer::Yes)
            return;
        mode = ImportMode::Replace;
        break;
    }
    default:
        return;
    }
    const auto imported = importedDiary(plan, diary, mode, length);
    if (const auto* refusal = std::get_if<ImportRefusal>(&imported)) {
        m_dialogs.warning(refusal->message);
        return;
    }
    showDiary(std::get<WorkingDiary>(imported));
    recordUndo(mode == ImportMode::Replace ? QStringLiteral("замену дневника")
                                           : QStringLiteral("импорт из CSV"),
               diary);
    m_dialogs.information(importDoneText(mode, plan, effect));
}

} // namespace luneta
