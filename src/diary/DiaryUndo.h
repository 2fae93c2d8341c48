#pragma once

#include "diary/WorkingDiary.h"

#include <QString>
#include <optional>

namespace luneta {

// One step back over a change to the diary that she cannot take back by hand (clearing it,
// deleting a row, an import), kept until the next save or load.
class DiaryUndo {
public:
    // `what` names the change in the accusative, for "Отменить: <what>".
    void record(const QString& what, const WorkingDiary& before, const WorkingDiary& after);
    void clear() { m_step.reset(); }
    bool available() const { return m_step.has_value(); }

    // "Отменить: очистку дневника", or "Отменить" when there is nothing to undo.
    QString actionText() const;
    // The diary has changed since the change was made, so undoing it would also drop those
    // later changes.
    bool changedSince(const WorkingDiary& now) const;
    // The question to ask before undoing over later changes.
    QString laterChangesQuestion() const;
    // The diary as it was before the change; the step is used up.
    WorkingDiary take();

private:
    struct Step {
        QString what;
        WorkingDiary before;
        WorkingDiary after;
    };
    std::optional<Step> m_step;
};

} // namespace luneta
