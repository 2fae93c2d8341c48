#pragma once

#include "diary/WorkingDiary.h"

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <variant>

// The diary's exchange file: the CSV of an open cycle tracker, one line per date with dotted
// column names, UTF-8, ISO dates and decimal points, her observations in the tracker's coding.
//
// What the tracker has no column for travels in note.value, as lines after her note that the
// import reads back and takes off: the ovulation test ("Тест на овуляцию: положительный"), and
// the bleeding where bleeding.value cannot say it ("Кровотечение: нет", and "Кровотечение: не
// отмечено" on a start date with no bleeding recorded, written as 2 so that the tracker sees the
// period begin). A note that itself ends in a line of that form is followed by the bleeding line
// all the same, so that it comes back whole. Bleeding days that are not start dates and would
// read as one (after two days without) are written excluded, so that both programs find the
// same start dates.
namespace luneta {

// The header of an exported file, in its order.
extern const QStringList kCsvColumns;

struct CsvExport {
    QByteArray bytes;
    // "<profile> <first date>-<last date>.csv", with dates as the diary writes them.
    QString fileName;
};

// The file of a working diary: its rows, its days with observations and no row, and its start
// dates, by date, a start date marked as a bleeding day on its own line or on the row of its
// date. A cell that is not a date, time or
// temperature throws ConversionError; a date two rows share, or a diary with nothing in it,
// throws Refused.
CsvExport exportDiary(const QString& profile, const WorkingDiary& diary);

// A diary row the file gives, in the diary's own forms.
struct ImportedRow {
    QDate date;
    // "hh:mm".
    QString time;
    // "36,6".
    QString temperature;
    // Line breaks as CR LF; as long as the file has it.
    QString note;
    bool disturbed = false;
    DayObservations observations = {};

    bool operator==(const ImportedRow&) const = default;
};

// Everything an import would bring, checked in full.
struct ImportPlan {
    // In date order.
    QList<ImportedRow> rows;
    // Bleeding days with no bleeding on the two days before, in date order.
    QList<QDate> startDates;
    // Her observations of days without a temperature, by date.
    QMap<QDate, DayObservations> otherDays = {};
    // Temperatures whose value changed when rounded to tenths.
    int rounded = 0;
    // Rows without a time of their own, given the measurement time of the settings.
    int timesFromSettings = 0;
    // Days without a temperature, which make no diary row, and the notes among them.
    int daysWithoutTemperature = 0;
    int notesWithoutTemperature = 0;
    // Mucus observations the file leaves out of its evaluation: the diary has no such mark, and
    // would count them.
    int excludedMucus = 0;
    // Columns the diary has no place for, in the file's order, and those of them with a value
    // on some line.
    QStringList ignoredColumns;
    QStringList ignoredColumnsWithData;

    bool operator==(const ImportPlan&) const = default;
};

// Why nothing is imported, for the user.
struct ImportRefusal {
    QString message;
};

// The file, or the first fault in it named with its line. `today` bounds the dates;
// `measurementTime` ("hh:mm") is the time of a row that has none.
std::variant<ImportPlan, ImportRefusal> readImport(const QByteArray& bytes, QDate today,
                                                   const QString& measurementTime);

// The bytes of a file chosen for import. An unreadable file throws InOutError; one too large
// to be a diary throws Refused.
QByteArray readImportFile(const QString& path);

} // namespace luneta
