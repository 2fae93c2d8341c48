#pragma once

#include <QDate>
#include <QMap>
#include <QString>

namespace luneta {

// What a diary day holds beside the texts of its row: a note and the "нарушено" mark. The data
// files have no room for them; the notes database keeps them by date.
struct DayExtra {
    QString note;
    bool disturbed = false;

    bool isEmpty() const { return note.isEmpty() && !disturbed; }
    bool operator==(const DayExtra&) const = default;
};

// One profile's extras by the date of the diary row.
using DayExtras = QMap<QDate, DayExtra>;

} // namespace luneta
