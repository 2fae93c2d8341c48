#include "diary/DiaryUndo.h"

#include "diary/Diary.h"

namespace luneta {

void DiaryUndo::record(const QString& what, const WorkingDiary& before, const Diary& after) {
    m_step = Step{what, before, after.snapshot()};
}

QString DiaryUndo::actionText() const {
    return m_step ? QStringLiteral("Отменить: ") + m_step->what : QStringLiteral("Отменить");
}

bool DiaryUndo::changedSince(const Diary& now) const {
    return m_step && now.snapshot() != m_step->after;
}

QString DiaryUndo::laterChangesQuestion() const {
    return QStringLiteral("После этого дневник ещё менялся. Отменить %1 вместе с более поздними "
                          "изменениями?")
        .arg(m_step ? m_step->what : QString());
}

void DiaryUndo::undo(Diary& diary) {
    if (!m_step)
        return;
    const WorkingDiary before = m_step->before;
    m_step.reset();
    diary.replace(before);
}

} // namespace luneta
