#pragma once

#include "diary/WorkingDiary.h"

#include <QString>
#include <optional>

namespace luneta {

class Diary;

// One step back over a change to the diary that she cannot take back by hand (clearing it,
// deleting a row, an import), kept until the next save or load.
class DiaryUndo {
public:
    // Keeps the snapshot `before`, taken before the change, beside the diary as the change left
    // it. `what` names the change in the accusative, for "Отменить: <what>".
    void record(const QString& what, const WorkingDiary& before, const Diary& after);
    void clear() { m_step.reset(); }
    bool available() const { return m_step.has_value(); }

    // "Отменить: очистку дневника", or "Отменить" when there is nothing to undo.
    QString actionText() const;
    // The diary has changed since the change was made, so undoing it would also drop those
    // later changes.
    bool changedSince(const Diary& now) const;
    // The question to ask before undoing over later changes.
    QString laterChangesQuestion() const;
    // Puts `diary` back as it was before the change; the step is used up.
    void undo(Diary& diary);

private:
    struct Step {
        QString what;
        WorkingDiary before;
        WorkingDiary after;
    };
    std::optional<Step> m_step;
};

} // namespace luneta
