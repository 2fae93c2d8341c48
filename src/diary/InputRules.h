#pragma once

#include <QString>

// The checks the main window's fields apply when they are left or typed into. Each check
// returns the warning to show, or an empty text when the input passes.
namespace luneta {

// Five characters "hh:mm" with a blank in every position not typed.
QString timeFault(const QString& text);
// Four characters "dd,d"; the untyped "  , " passes.
QString temperatureFault(const QString& text);
// A note of more than 100 characters; a line break counts as two (CR LF).
QString noteFault(const QString& text);

// Which typed characters a digit field lets through, by Windows-1251 code: always the digits
// and the codes 6 (Ctrl+F) and 8 (Backspace).
enum class DigitKeys {
    WithEnter,     // also 13 (Enter)
    TimeWithEnter, // also 13 and 189
    WithoutEnter,  // nothing else
};
bool digitKeyPasses(int code, DigitKeys keys);

constexpr int kEnterKey = 13;

} // namespace luneta
