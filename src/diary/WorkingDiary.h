#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace luneta {

// A diary row: the texts of its five columns as the program keeps them, "dd.MM.yyyy", "hh:mm", the
// cycle day, "36,6" and the note, whose line breaks are CR LF (an edit or a damaged file may leave
// other texts there, which are kept as they are); then the day's other extras, the "нарушено" mark.
struct DiaryRow {
    QString date;
    QString time;
    QString cycleDay;
    QString temperature;
    QString note;
    bool disturbed = false;

    bool operator==(const DiaryRow&) const = default;
};

// The shown diary as a value (a snapshot of Diary, or what an import builds): its rows in diary
// order and its menstruation start dates in list order, as texts.
struct WorkingDiary {
    QList<DiaryRow> rows;
    QStringList startDates;

    bool operator==(const WorkingDiary&) const = default;
};

} // namespace luneta
