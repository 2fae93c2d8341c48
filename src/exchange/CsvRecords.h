#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <variant>

// CSV in the sense of RFC 4180, read and written by libcsv: comma separators, fields with a
// comma, a quote or a line break in double quotes, a quote inside them doubled.
namespace luneta {

// A record with the line of the file it begins on (a quoted line break makes a record span
// more than one line). Fields are the raw bytes, unquoted.
struct CsvRecord {
    int line = 0;
    QList<QByteArray> fields;
};

// Why the bytes are not CSV, and the line where that shows.
struct CsvFault {
    int line = 0;
    QString reason;
};

// Records are ended by LF, CR LF or CR; blank lines are skipped, and unquoted fields lose the
// blanks around them. A quote where none may stand, or one left open at the end, is a fault.
std::variant<QList<CsvRecord>, CsvFault> readCsvRecords(const QByteArray& bytes);

// One record as a line ending in LF. Only fields that need it are quoted: those with a
// separator, a quote or a line break, and those with blanks at either end, which a reader
// would otherwise drop.
QByteArray csvLine(const QList<QByteArray>& fields);

} // namespace luneta
