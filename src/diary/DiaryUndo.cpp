#include "diary/DiaryUndo.h"

namespace luneta {

void DiaryUndo::record(const QString& what, const WorkingDiary& before, const WorkingDiary& after) {
    m_step = Step{what, before, after};
}

QString DiaryUndo::actionText() const {
    return m_step ? QStringLiteral("Отменить: ") + m_step->what : QStringLiteral("Отменить");
}

bool DiaryUndo::changedSince(const WorkingDiary& now) const {
    return m_step && now != m_step->after;
}

QString DiaryUndo::laterChangesQuestion() const {
    return QStringLiteral("После этого дневник ещё менялся. Отменить %1 вместе с более поздними "
                          "изменениями?")
        .arg(m_step ? m_step->what : QString());
}

WorkingDiary DiaryUndo::take() {
    WorkingDiary before = m_step ? m_step->before : WorkingDiary{};
    m_step.reset();
    return before;
}

} // namespace luneta
