/*
 * Handles the main window's CSV export and import of the shown profile's diary. Export writes the
 * diary to a file she names. Import reads a file and measures it against a snapshot of the working
 * diary. She then chooses between adding and replacing, and the result goes into the working diary
 * as one named undo step. Every refusal or cancel ends the click after its message and leaves the
 * working diary untouched.
 */
#include "app/Unit1.h"

#include "exchange/DiaryCsv.h"
#include "exchange/DiaryImport.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/Fields.h"
#include "platform/SaveFolder.h"
#include "platform/WholeFile.h"
#include "store/Store.h"

#include "ui_GBOptions.h"

#include <QDir>
#include <QFileInfo>

namespace luneta {

namespace {

const QString kCsvFilter = QStringLiteral("CSV (*.csv);;all (*.*)");

} // namespace

void TForm1::ExportCsvClick() {
    const QString profile = m_store.ProfileList.CurrentName.text();
    // The file is named for her: "default" means nothing outside the program.
    const CsvExport file =
        exportDiary(savedFileOwner(profile, uiOptions->LEname->text()), m_diary.snapshot());
    const QString path =
        m_dialogs.saveFileName(QStringLiteral("Экспорт в CSV"), file.fileName, kCsvFilter);
    // An empty path means the dialog was cancelled, so nothing is written.
    if (path.isEmpty())
        return;
    const QString shown = QDir::toNativeSeparators(path);
    // An existing file is overwritten only on a yes; any other answer stops before writing.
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
    const WorkingDiary diary = m_diary.snapshot();
    const int length = cycleLength();
    const QString path = m_dialogs.openFileName(QStringLiteral("Импорт из CSV"), kCsvFilter);
    if (path.isEmpty())
        return;
    // Up to the final replace nothing in the working diary changes, so returning at any step
    // leaves it as it was.
    const auto reading =
        readImport(readImportFile(path), m_clock.today(), maskText(uiOptions->MaskTime));
    if (const auto* refusal = std::get_if<ImportRefusal>(&reading)) {
        m_dialogs.warning(refusal->message);
        return;
    }
    const ImportPlan& plan = std::get<ImportPlan>(reading);
    const ImportEffect effect = importEffect(plan, diary);

    ImportMode mode = ImportMode::Add;
    // Answer 0 adds, 1 replaces after the second question, and any other index cancels the import.
    switch (m_dialogs.choose(importSummary(plan, effect), kImportChoices, importDetails(plan))) {
    case 0:
        break;
    case 1: {
        const QString question = replaceQuestion(effect);
        // An empty question means the diary is empty and loses nothing, so replacing goes ahead
        // without asking.
        if (!question.isEmpty() && m_dialogs.confirm(question, Buttons::YesNo) != Answer::Yes)
            return;
        mode = ImportMode::Replace;
        break;
    }
    default:
        return;
    }
    // The effect was measured on the same snapshot, so the counts in the done text describe this
    // result.
    const auto imported = importedDiary(plan, diary, mode, length);
    if (const auto* refusal = std::get_if<ImportRefusal>(&imported)) {
        m_dialogs.warning(refusal->message);
        return;
    }
    // The whole imported diary replaces the working copy at once, and the undo step is named by
    // the chosen mode.
    m_diary.replace(std::get<WorkingDiary>(imported));
    nameUndoStep(mode == ImportMode::Replace ? QStringLiteral("замену дневника")
                                             : QStringLiteral("импорт из CSV"));
    m_dialogs.information(importDoneText(mode, plan, effect));
}

} // namespace luneta
