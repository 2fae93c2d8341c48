#pragma once

#include "diary/WorkingDiary.h"

#include <QList>
#include <QString>

namespace luneta {

class Diary;

// Every change of the shown diary since it was loaded, step by step, to undo and redo. A save
// keeps the history; a load starts a new one.
class DiaryUndo {
public:
    // A change named `what` (in the accusative, for "Отменить: <what>") took the diary from
    // `before` to `after`. Steps undone before it can no longer be redone.
    void record(const QString& what, const WorkingDiary& before, const WorkingDiary& after);
    void clear();
    bool canUndo() const { return m_done > 0; }
    bool canRedo() const { return m_done < m_steps.size(); }

    // "Отменить: очистку дневника", or "Отменить" when there is nothing to undo.
    QString undoText() const;
    // "Повторить: очистку дневника", or "Повторить" when there is nothing to redo.
    QString redoText() const;
    // Puts `diary` back as it was before the last step done, or as the next step undone left it.
    void undo(Diary& diary);
    void redo(Diary& diary);

private:
    struct Step {
        QString what;
        WorkingDiary before;
        WorkingDiary after;
    };
    QList<Step> m_steps;
    qsizetype m_done = 0; // the steps before this one are done, the rest undone
};

// What a change from `before` to `after` did, in the accusative: "добавление строки 02.11.2007",
// "удаление даты начала месячных 29.10.2007", "пересчёт дней цикла".
QString changeName(const WorkingDiary& before, const WorkingDiary& after);

} // namespace luneta
