#pragma once

#include "diary/WorkingDiary.h"
#include "exchange/DiaryCsv.h"

#include <variant>

// What a checked import does to the working diary, told before and done after the user's
// choice.
namespace luneta {

enum class ImportMode {
    // The file's rows join the diary, replacing rows of the same dates; its start dates join
    // the list, which is then in date order.
    Add,
    // The diary's rows and start dates become the file's.
    Replace,
};

// The import measured against the working diary.
struct ImportEffect {
    // File rows of dates the diary does not have, and of dates it has.
    int newRows = 0;
    int replacedRows = 0;
    // File start dates the list does not have.
    int startDatesAdded = 0;
    // The diary now; its rows and start dates whose dates the file does not have.
    int rows = 0;
    int startDates = 0;
    int rowsNotInFile = 0;
    int startDatesNotInFile = 0;
    // The diary's days with observations and no row, and those of dates the file does not have.
    int otherDays = 0;
    int otherDaysNotInFile = 0;

    // The diary's size after adding.
    int rowsAfterAdd() const { return rowsNotInFile + newRows + replacedRows; }
    int startDatesAfterAdd() const { return startDates + startDatesAdded; }
};

// Throws ConversionError when a date of the working diary is not a date.
ImportEffect importEffect(const ImportPlan& plan, const WorkingDiary& diary);

// The texts of the choice: the summary, with its three answers, and the names of the skipped
// columns, which a tracker's file has dozens of, shown only on asking (empty when none).
QString importSummary(const ImportPlan& plan, const ImportEffect& effect);
extern const QStringList kImportChoices;
QString importDetails(const ImportPlan& plan);
// The second question before replacing, naming what would be lost; empty for an empty diary,
// which loses nothing.
QString replaceQuestion(const ImportEffect& effect);
// After the import.
QString importDoneText(ImportMode mode, const ImportPlan& plan, const ImportEffect& effect);

// The working diary after the import, in date order, the file's rows with their cycle days
// counted by the settings' rule from the start dates the diary then has. Adding beyond what a
// profile holds is refused. Throws ConversionError when a date of the working diary is not a
// date.
std::variant<WorkingDiary, ImportRefusal>
importedDiary(const ImportPlan& plan, const WorkingDiary& diary, ImportMode mode, int cycleLength);

} // namespace luneta
