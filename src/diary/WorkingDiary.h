#pragma once

#include "diary/Observations.h"

#include <QDate>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

namespace luneta {

// A diary row: the texts of its five columns as the program keeps them, "dd.MM.yyyy", "hh:mm", the
// cycle day, "36,6" and the note, whose line breaks are CR LF (an edit or a damaged file may leave
// other texts there, which are kept as they are); then the day's other extras, the "нарушено" mark
// and her other observations.
struct DiaryRow {
    QString date;
    QString time;
    QString cycleDay;
    QString temperature;
    QString note;
    bool disturbed = false;
    DayObservations observations = {};

    bool operator==(const DiaryRow&) const = default;
};

// The shown diary as a value (a snapshot of Diary, or what an import builds): its rows in diary
// order, its menstruation start dates in list order, as texts, and the observations of days that
// have no row (no measurement), which never enter the results.
struct WorkingDiary {
    QList<DiaryRow> rows;
    QStringList startDates;
    QMap<QDate, DayObservations> otherDays = {};

    bool operator==(const WorkingDiary&) const = default;
};

} // namespace luneta
