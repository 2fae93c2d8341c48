/*
 * Keeps a linear undo history of whole diary snapshots and words each change for the menu. m_done
 * splits the step list: steps before it are done, and those from it on are undone. undo and redo
 * move m_done and hand the stored snapshot to Diary::replace. changeName compares two snapshots to
 * name a step.
 */
#include "diary/DiaryUndo.h"

#include "diary/Diary.h"
#include "platform/Conversions.h"

namespace luneta {

void DiaryUndo::record(const QString& what, const WorkingDiary& before, const WorkingDiary& after) {
    // Drops the undone steps first. With 3 steps and m_done 2, the third goes, the new step
    // becomes the third, and m_done becomes 3.
    m_steps.resize(m_done);
    m_steps.append(Step{what, before, after});
    m_done = m_steps.size();
}

void DiaryUndo::clear() {
    m_steps.clear();
    m_done = 0;
}

QString DiaryUndo::undoText() const {
    return canUndo() ? QStringLiteral("Отменить: ") + m_steps[m_done - 1].what
                     : QStringLiteral("Отменить");
}

QString DiaryUndo::redoText() const {
    return canRedo() ? QStringLiteral("Повторить: ") + m_steps[m_done].what
                     : QStringLiteral("Повторить");
}

void DiaryUndo::undo(Diary& diary) {
    if (!canUndo())
        return;
    // Decrements first, so the last done step is undone and its before snapshot is restored.
    --m_done;
    diary.replace(m_steps[m_done].before);
}

void DiaryUndo::redo(Diary& diary) {
    if (!canRedo())
        return;
    // Applies the first undone step, then counts it done.
    diary.replace(m_steps[m_done].after);
    ++m_done;
}

namespace {

// The first row where the two lists differ, or -1.
qsizetype firstDifference(const QList<DiaryRow>& a, const QList<DiaryRow>& b) {
    const qsizetype n = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i)
        if (!(a[i] == b[i]))
            return i;
    // When one list is the other plus trailing rows, the result is the shorter size, which is the
    // first extra row.
    return a.size() == b.size() ? -1 : n;
}

// b must have at least a's size. Each row of a takes b's cycle day and must then equal b's row.
bool onlyCycleDaysDiffer(const QList<DiaryRow>& a, const QList<DiaryRow>& b) {
    for (qsizetype i = 0; i < a.size(); ++i) {
        DiaryRow row = a[i];
        row.cycleDay = b[i].cycleDay;
        if (!(row == b[i]))
            return false;
    }
    return true;
}

} // namespace

QString changeName(const WorkingDiary& before, const WorkingDiary& after) {
    const QList<DiaryRow>& was = before.rows;
    const QList<DiaryRow>& is = after.rows;
    // Checks run in a fixed order: row count, same-size row changes, start dates, then other days.
    // A change touching several is named by the first check that applies.
    if (is.isEmpty() && !was.isEmpty())
        return QStringLiteral("очистку дневника");
    if (is.size() == was.size() + 1)
        return QStringLiteral("добавление строки ") + is[firstDifference(is, was)].date;
    if (is.size() + 1 == was.size())
        return QStringLiteral("удаление строки ") + was[firstDifference(was, is)].date;
    if (is.size() == was.size() && is != was) {
        qsizetype changed = 0;
        for (qsizetype i = 0; i < is.size(); ++i)
            changed += is[i] == was[i] ? 0 : 1;
        // A single changed row is named an observation change only if copying its new observations
        // onto the old row makes the two equal.
        if (changed == 1) {
            const DiaryRow& row = is[firstDifference(is, was)];
            const DiaryRow& old = was[firstDifference(is, was)];
            DiaryRow other = old;
            other.observations = row.observations;
            return other == row ? QStringLiteral("наблюдения за ") + row.date
                                : QStringLiteral("исправление строки ") + row.date;
        }
        if (onlyCycleDaysDiffer(was, is))
            return QStringLiteral("пересчёт дней цикла");
        return QStringLiteral("изменение дневника");
    }
    if (is != was)
        return QStringLiteral("изменение дневника");
    if (before.startDates != after.startDates) {
        if (after.startDates.size() == before.startDates.size() + 1)
            for (const QString& date : after.startDates)
                if (!before.startDates.contains(date))
                    return QStringLiteral("добавление даты начала месячных ") + date;
        if (after.startDates.size() + 1 == before.startDates.size())
            for (const QString& date : before.startDates)
                if (!after.startDates.contains(date))
                    return QStringLiteral("удаление даты начала месячных ") + date;
        return QStringLiteral("изменение дат начала месячных");
    }
    // value() gives empty observations for a date absent before, so a new day counts as changed;
    // the second loop catches removed days.
    for (auto it = after.otherDays.cbegin(); it != after.otherDays.cend(); ++it)
        if (before.otherDays.value(it.key()) != it.value())
            return QStringLiteral("наблюдения за ") + dateText(it.key());
    for (auto it = before.otherDays.cbegin(); it != before.otherDays.cend(); ++it)
        if (!after.otherDays.contains(it.key()))
            return QStringLiteral("наблюдения за ") + dateText(it.key());
    return QStringLiteral("изменение дневника");
}

} // namespace luneta
