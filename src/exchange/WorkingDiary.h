#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace luneta {

// A diary row as the main window's grid shows it: "dd.MM.yyyy", "hh:mm", the cycle day, "36,6"
// and the note, whose line breaks are CR LF; and the "нарушено" mark.
struct DiaryRow {
    QString date;
    QString time;
    QString cycleDay;
    QString temperature;
    QString note;
    bool disturbed = false;

    bool operator==(const DiaryRow&) const = default;
};

// The diary's part of the shown profile's working copy: its rows in grid order and its list of
// menstruation start dates in list order, as texts.
struct WorkingDiary {
    QList<DiaryRow> rows;
    QStringList startDates;

    bool operator==(const WorkingDiary&) const = default;
};

} // namespace luneta
