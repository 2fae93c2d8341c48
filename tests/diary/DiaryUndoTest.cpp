/*
 * Checks the diary's undo history. `changeName` compares a before and after `WorkingDiary`
 * snapshot and returns a Russian description of the single difference. `DiaryUndo` records named
 * before/after pairs and undoes or redoes them by replacing a `Diary`'s contents. It also builds
 * its undo and redo labels from the bare words plus ": " and the step's name. Recording a new step
 * after an undo drops the step that was undone.
 */
#include "diary/DiaryUndo.h"
#include "diary/Diary.h"

#include <gtest/gtest.h>

using namespace luneta;

namespace {

// Every row shares the time 09:00 and an empty last field. Only the date, cycle day and
// comma-decimal temperature vary, defaulting to day 1 at 36,6.
DiaryRow row(const char* date, const char* cycleDay = "1", const char* temperature = "36,6") {
    return DiaryRow{date, "09:00", cycleDay, temperature, QString()};
}

WorkingDiary diaryOf(QList<DiaryRow> rows, QStringList starts = {}) {
    return WorkingDiary{std::move(rows), std::move(starts)};
}

} // namespace

// Each case differs from `two` in one way, and the name comes from that difference. Delete and
// edit name the affected row's date, clear keeps the start dates, and a two-row cycle-day change
// is named as one recount rather than two edits.
TEST(DiaryUndo, NamesWhatAChangeDid) {
    const WorkingDiary two = diaryOf({row("01.11.2007"), row("02.11.2007", "2")}, {"01.11.2007"});
    WorkingDiary edited = two;
    edited.rows[1].temperature = "36,9";
    WorkingDiary observed = two;
    observed.rows[0].observations.intimacy = true;
    WorkingDiary recounted = two;
    recounted.rows[0].cycleDay = "5";
    recounted.rows[1].cycleDay = "6";
    WorkingDiary withStart = two;
    withStart.startDates << "29.10.2007";
    WorkingDiary otherDay = two;
    // An observation on a date that has no row is named the same way as an observation on a row.
    otherDay.otherDays[QDate(2007, 11, 5)].intimacy = true;

    const struct {
        const char* name;
        WorkingDiary before, after;
        const char* what;
    } cases[] = {
        {"add", diaryOf({two.rows[0]}, two.startDates), two, "добавление строки 02.11.2007"},
        {"delete", two, diaryOf({two.rows[1]}, two.startDates), "удаление строки 01.11.2007"},
        {"clear", two, diaryOf({}, two.startDates), "очистку дневника"},
        {"edit", two, edited, "исправление строки 02.11.2007"},
        {"observations of a row", two, observed, "наблюдения за 01.11.2007"},
        {"recount", two, recounted, "пересчёт дней цикла"},
        {"start date added", two, withStart, "добавление даты начала месячных 29.10.2007"},
        {"start date removed", withStart, two, "удаление даты начала месячных 29.10.2007"},
        {"a day without a row", two, otherDay, "наблюдения за 05.11.2007"},
    };
    // The case name goes into the failure message, so a mismatch says which change it was.
    for (const auto& c : cases)
        EXPECT_EQ(changeName(c.before, c.after), QString::fromUtf8(c.what)) << c.name;
}

TEST(DiaryUndo, StepsBackAndForthAndANewChangeDropsWhatWasUndone) {
    Diary diary;
    DiaryUndo history;
    // A fresh history has nothing to undo, and both labels are the bare words without a name.
    EXPECT_FALSE(history.canUndo());
    EXPECT_EQ(history.undoText(), QStringLiteral("Отменить"));
    EXPECT_EQ(history.redoText(), QStringLiteral("Повторить"));

    const WorkingDiary empty = diary.snapshot();
    const WorkingDiary one = diaryOf({row("01.11.2007")});
    const WorkingDiary two = diaryOf({row("01.11.2007"), row("02.11.2007", "2")});
    // Each change replaces the diary first and then records the before and after snapshots.
    diary.replace(one);
    history.record("первую", empty, one);
    diary.replace(two);
    history.record("вторую", one, two);

    // After one undo, each label names the step it would apply: undo names "первую" and redo names
    // "вторую".
    history.undo(diary);
    EXPECT_EQ(diary.snapshot(), one);
    EXPECT_EQ(history.undoText(), QStringLiteral("Отменить: первую"));
    EXPECT_EQ(history.redoText(), QStringLiteral("Повторить: вторую"));
    history.undo(diary);
    EXPECT_EQ(diary.snapshot(), empty);
    EXPECT_FALSE(history.canUndo());
    // Undoing past the first step leaves the diary unchanged.
    history.undo(diary);
    EXPECT_EQ(diary.snapshot(), empty) << "nothing more to undo";
    history.redo(diary);
    history.redo(diary);
    EXPECT_EQ(diary.snapshot(), two);
    EXPECT_FALSE(history.canRedo());

    history.undo(diary);
    // `record` takes the snapshots as given and does not touch the diary; recording here discards
    // "вторую" from the redo side.
    history.record("третью", one, empty);
    EXPECT_FALSE(history.canRedo()) << "the undone step is gone";
    EXPECT_EQ(history.undoText(), QStringLiteral("Отменить: третью"));
    history.clear();
    EXPECT_FALSE(history.canUndo());
}
