#pragma once

#include "diary/Observations.h"

#include <QDate>
#include <QMap>
#include <QString>

namespace luneta {

// What a diary day holds beside the texts of its row: a note, the "нарушено" mark and her other
// observations. The data files have no room for them; the notes database keeps them by date.
struct DayExtra {
    QString note;
    bool disturbed = false;
    DayObservations observations = {};

    bool isEmpty() const { return note.isEmpty() && !disturbed && observations.isEmpty(); }
    bool operator==(const DayExtra&) const = default;
};

// One profile's extras by date: of the diary rows, and of days with observations and no row.
using DayExtras = QMap<QDate, DayExtra>;

} // namespace luneta
