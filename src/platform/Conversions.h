#pragma once

#include <QByteArrayView>
#include <QDate>
#include <QString>
#include <QTime>

// The program's fixed Russian conventions. Stored files and reports hold texts in this form, so
// they must not follow whatever locale the machine runs in.
namespace luneta {

// "dd.MM.yyyy", as in 01.09.2007.
QString dateText(QDate date);
// Reads a date in the same form; one- or two-digit day and month are accepted. Throws
// ConversionError.
QDate parseDate(const QString& text);
// The same, or an invalid date for a text that is not one (a damaged file, an edit).
QDate dateOrInvalid(const QString& text);

// The number written by `count` ASCII digits from `from`, or -1 (also past the end): the forms
// read many times over are read by hand with it.
int digitsAt(QStringView text, qsizetype from, qsizetype count);
int digitsAt(QByteArrayView text, qsizetype from, qsizetype count);

// A count with its noun agreeing in Russian: countText(3, "день", "дня", "дней") is "3 дня".
QString countText(int n, const QString& one, const QString& few, const QString& many);

// Ordinal of the date in the proleptic Gregorian calendar, 01.01.0001 being day 1.
int dayNumber(QDate date);
QDate dateOfDay(int dayNumber);

// A whole number in decimal, optional sign, surrounding blanks ignored. Throws ConversionError.
int parseInt(const QString& text);

// A number with the decimal comma. Throws ConversionError.
double parseFloat(const QString& text);
// General form: 15 significant digits, trailing zeros dropped, decimal comma; scientific
// notation only for very large or very small values.
QString floatText(double value);

// "hh:mm" or "hh:mm:ss". Throws ConversionError.
QTime parseTime(const QString& text);

} // namespace luneta
