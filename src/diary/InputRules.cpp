/*
 * Validates masked field texts and typed key codes, reading texts by 1-based position, where a
 * blank stands for an untyped character.
 */
#include "diary/InputRules.h"

#include "platform/Conversions.h"

namespace luneta {

namespace {

bool inRange(QChar c, char from, char to) {
    return c >= QLatin1Char(from) && c <= QLatin1Char(to);
}

// Positions past the end read as a blank, so a short text fails like an untyped one.
QChar at(const QString& text, int position) {
    return position <= text.size() ? text.at(position - 1) : QChar(' ');
}

// A masked field left half-typed has a blank where a digit belongs; read as a number it would
// become another value ("36, " as 36,0) or fail later.
bool allTyped(const QString& text, std::initializer_list<int> positions) {
    for (const int position : positions)
        if (!at(text, position).isDigit())
            return false;
    return true;
}

} // namespace

// Ranges are tested before allTyped: "24:00" fails the second test, while "1 :30" passes the
// ranges but fails allTyped.
QString timeFault(const QString& text) {
    const QString fault = QStringLiteral("Неверный формат времени");
    const QChar h1 = at(text, 1);
    if (!inRange(h1, '0', '2'))
        return fault;
    if (h1 == QLatin1Char('2') && !inRange(at(text, 2), '0', '3'))
        return fault;
    if (!inRange(at(text, 4), '0', '5'))
        return fault;
    if (!allTyped(text, {1, 2, 4, 5}))
        return fault;
    return {};
}

QString temperatureFault(const QString& text) {
    if (text == QStringLiteral("  , "))
        return {};
    const QString fault = QStringLiteral("Неверный формат температуры");
    const QChar t1 = at(text, 1);
    // The first two digits stay within 30 to 42, so 42,9 is the highest value that passes.
    if (!inRange(t1, '3', '4'))
        return fault;
    if (t1 == QLatin1Char('4') && !inRange(at(text, 2), '0', '2'))
        return fault;
    if (!allTyped(text, {1, 2, 4}))
        return fault;
    return {};
}

QString noteFault(const QString& text) {
    if (text.size() > 100)
        return QStringLiteral("Дополнительная информация больше 100 символов.");
    return {};
}

// Keeps CR, LF and every character outside the Other_Control category.
QString cleanNote(const QString& text) {
    QString clean;
    clean.reserve(text.size());
    for (const QChar c : text)
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n') ||
            c.category() != QChar::Other_Control)
            clean += c;
    return clean;
}

bool digitKeyPasses(int code, DigitKeys keys) {
    if ((code >= '0' && code <= '9') || code == 6 || code == 8)
        return true;
    // Enter passes in both modes that allow it; 189 passes only in the time mode.
    if (code == kEnterKey)
        return keys != DigitKeys::WithoutEnter;
    return code == 189 && keys == DigitKeys::TimeWithEnter;
}

QString dateFault(QDate date) {
    if (date >= earliestDiaryDate())
        return {};
    return QStringLiteral("Дата %1 слишком ранняя: дневник принимает даты не раньше 01.01.1950. "
                          "Проверьте год.")
        .arg(dateText(date));
}

} // namespace luneta
