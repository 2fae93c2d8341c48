#pragma once

#include <QDate>
#include <QString>

// The checks the main window's fields apply when they are left or typed into. Each check
// returns the warning to show, or an empty text when the input passes.
namespace luneta {

// Five characters "hh:mm" with a blank in every position not typed; a half-typed time fails.
QString timeFault(const QString& text);
// Four characters "dd,d"; the untyped "  , " passes, a half-typed value fails.
QString temperatureFault(const QString& text);
// A note of more than 100 characters; a line break counts as two (CR LF).
QString noteFault(const QString& text);
// A note as the diary keeps it: line breaks stay, other control characters (pasted NUL, BEL,
// ESC, tabs) are dropped.
QString cleanNote(const QString& text);

// Which typed characters a digit field lets through, by Windows-1251 code: always the digits
// and the codes 6 (Ctrl+F) and 8 (Backspace).
enum class DigitKeys {
    WithEnter,     // also 13 (Enter)
    TimeWithEnter, // also 13 and 189
    WithoutEnter,  // nothing else
};
bool digitKeyPasses(int code, DigitKeys keys);

constexpr int kEnterKey = 13;

// No diary date lies before this one: an earlier date is a typing slip (a year typed into the
// wrong part of a date), not a measurement.
inline QDate earliestDiaryDate() {
    return QDate(1950, 1, 1);
}
// The warning for a date before earliestDiaryDate(), or an empty text for a date that passes.
QString dateFault(QDate date);

} // namespace luneta
