/*
 * Converts dates, times and numbers to and from the program's fixed Russian text forms, and dates
 * to day ordinals. Each failed reading throws ConversionError with the text in guillemets and a
 * Russian reason. parseDate and parseFloat read their usual forms by hand, and digitsIn serves
 * both text and bytes through the two codeOf overloads.
 */
#include "platform/Conversions.h"

#include "platform/Errors.h"

#include <QRegularExpression>
#include <charconv>
#include <cmath>
#include <cstdio>

namespace luneta {

namespace {

// One less than the Julian day of 01.01.0001, so that this date becomes day 1 and dateOfDay
// exactly inverts dayNumber.
const qint64 kJulianDayOfDayZero = QDate(1, 1, 1).toJulianDay() - 1;

QString quoted(const QString& text) {
    return QStringLiteral("«%1»").arg(text);
}

char16_t codeOf(QChar c) {
    return c.unicode();
}

char16_t codeOf(char c) {
    return static_cast<unsigned char>(c);
}

// Text and bytes alike: QStringView or QByteArrayView.
template <typename Text> int digitsIn(Text text, qsizetype from, qsizetype count) {
    if (from + count > text.size())
        return -1;
    int value = 0;
    for (qsizetype i = from; i < from + count; ++i) {
        const char16_t c = codeOf(text[i]);
        if (c < u'0' || c > u'9')
            return -1;
        // Builds the number left to right: "2007" gives 2, 20, 200, then 2007.
        value = value * 10 + (c - u'0');
    }
    return value;
}

} // namespace

QString dateText(QDate date) {
    return QStringLiteral("%1.%2.%3")
        .arg(date.day(), 2, 10, QLatin1Char('0'))
        .arg(date.month(), 2, 10, QLatin1Char('0'))
        .arg(date.year(), 4, 10, QLatin1Char('0'));
}

// The last digit picks the form unless the last two digits are 11–14: 1 and 21 take one, 2 and 22
// take few, and 5, 11 and 12 take many.
QString countText(int n, const QString& one, const QString& few, const QString& many) {
    const int last = n % 10;
    const int lastTwo = n % 100;
    return QString::number(n) + QLatin1Char(' ') +
           (last == 1 && lastTwo != 11                                 ? one
            : last >= 2 && last <= 4 && (lastTwo < 12 || lastTwo > 14) ? few
                                                                       : many);
}

int digitsAt(QStringView text, qsizetype from, qsizetype count) {
    return digitsIn(text, from, count);
}

int digitsAt(QByteArrayView text, qsizetype from, qsizetype count) {
    return digitsIn(text, from, count);
}

QDate parseDate(const QString& text) {
    // The usual "dd.MM.yyyy" is read by hand: the diary's every date is read at each load and
    // preparation, and the regular expression costs more than the rest of it.
    if (text.size() == 10 && text[2] == u'.' && text[5] == u'.') {
        // A part that is not digits makes the date invalid; the general reading then decides.
        const QDate date(digitsAt(text, 6, 4), digitsAt(text, 3, 2), digitsAt(text, 0, 2));
        // A year part that is not digits gives -1, which QDate accepts as a year before the era,
        // so this check sends such text on to the general reading.
        if (date.isValid() && date.year() >= 1)
            return date;
    }
    // Also takes blanks around the date and a one-digit day or month, as in " 1.9.2007 "; the year
    // must have four digits.
    static const QRegularExpression form(
        QStringLiteral("^\\s*(\\d{1,2})\\.(\\d{1,2})\\.(\\d{4})\\s*$"));
    const auto match = form.match(text);
    QDate date;
    if (match.hasMatch())
        date =
            QDate(match.captured(3).toInt(), match.captured(2).toInt(), match.captured(1).toInt());
    if (!date.isValid() || date.year() < 1)
        throw ConversionError(quoted(text) + QStringLiteral(" — неправильная дата"));
    return date;
}

QDate dateOrInvalid(const QString& text) {
    try {
        return parseDate(text);
    } catch (const ConversionError&) {
        return {};
    }
}

int dayNumber(QDate date) {
    return static_cast<int>(date.toJulianDay() - kJulianDayOfDayZero);
}

QDate dateOfDay(int dayNumber) {
    return QDate::fromJulianDay(kJulianDayOfDayZero + dayNumber);
}

int parseInt(const QString& text) {
    bool ok = false;
    const QString trimmed = text.trimmed();
    const int value = trimmed.toInt(&ok, 10);
    if (!ok)
        throw ConversionError(quoted(text) + QStringLiteral(" — неправильное целое число"));
    return value;
}

double parseFloat(const QString& text) {
    // Checked by hand rather than with a regular expression: the results read every
    // temperature and sum this way, many times over.
    const QString trimmed = text.trimmed();
    QByteArray c = trimmed.toLatin1();
    qsizetype i = 0;
    auto digits = [&] {
        const qsizetype from = i;
        while (i < c.size() && c[i] >= '0' && c[i] <= '9')
            ++i;
        return i - from;
    };
    // The accepted form is an optional sign, then digits, optionally a comma and more digits, with
    // at least one digit in all, then an optional exponent with at least one digit. A point in
    // place of the comma is left over and refused by the end check.
    if (i < c.size() && (c[i] == '-' || c[i] == '+'))
        ++i;
    qsizetype mantissa = digits();
    if (i < c.size() && c[i] == ',') {
        // The byte copy gets a point in place of the comma because from_chars reads only the
        // point: "-1,5E3" becomes "-1.5E3", which is -1500.
        c[i++] = '.';
        mantissa += digits();
    }
    bool ok = mantissa > 0;
    if (ok && i < c.size() && (c[i] == 'e' || c[i] == 'E')) {
        ++i;
        if (i < c.size() && (c[i] == '-' || c[i] == '+'))
            ++i;
        ok = digits() > 0;
    }
    if (!ok || i != c.size())
        throw ConversionError(quoted(text) + QStringLiteral(" — неправильное число"));
    double value = 0;
    // from_chars does not take a leading plus sign, so it is stepped over; a value beyond the
    // range of double makes from_chars fail and is refused.
    const char* begin = c.constData() + (c.startsWith('+') ? 1 : 0);
    if (std::from_chars(begin, c.constData() + c.size(), value).ec != std::errc())
        throw ConversionError(quoted(text) + QStringLiteral(" — неправильное число"));
    return value;
}

QString floatText(double value) {
    if (std::isnan(value))
        return QStringLiteral("NAN");
    if (std::isinf(value))
        return value > 0 ? QStringLiteral("INF") : QStringLiteral("-INF");
    if (value == 0)
        return QStringLiteral("0");
    // Round to 15 significant digits first, then decide the notation on the rounded exponent.
    char buffer[64];
    // %.14e gives 15 significant digits. 0.1 + 0.2 prints as 3.00000000000000e-01 and ends as
    // "0,3", and 999999999999999.9 rounds to exponent 15, so it goes to scientific form.
    std::snprintf(buffer, sizeof buffer, "%.14e", value);
    QString mantissaExp = QString::fromLatin1(buffer);
    const qsizetype e = mantissaExp.indexOf(QLatin1Char('e'));
    const int exponent = mantissaExp.mid(e + 1).toInt();
    QString digits = mantissaExp.left(e);
    const bool negative = digits.startsWith(QLatin1Char('-'));
    if (negative)
        digits.remove(0, 1);
    digits.remove(QLatin1Char('.'));
    while (digits.size() > 1 && digits.endsWith(QLatin1Char('0')))
        digits.chop(1);

    QString out;
    // 1e20 gives "1E20". 0.00001 (exponent -5) gives "0,00001", but 0.000001 gives "1E-6". 0.001
    // gives "0,001". For 100 the digits "1" are padded to "100", and 1234.5 gives "1234,5".
    if (exponent >= 15 || exponent < -5) {
        out = digits.left(1);
        if (digits.size() > 1)
            out += QLatin1Char(',') + digits.mid(1);
        out += QStringLiteral("E%1").arg(exponent);
    } else if (exponent < 0) {
        out = QStringLiteral("0,") + QString(-exponent - 1, QLatin1Char('0')) + digits;
    } else if (digits.size() <= exponent + 1) {
        out = digits + QString(exponent + 1 - digits.size(), QLatin1Char('0'));
    } else {
        out = digits.left(exponent + 1) + QLatin1Char(',') + digits.mid(exponent + 1);
    }
    return negative ? QLatin1Char('-') + out : out;
}

QTime parseTime(const QString& text) {
    static const QRegularExpression form(
        QStringLiteral("^\\s*(\\d{1,2}):(\\d{1,2})(?::(\\d{1,2}))?\\s*$"));
    const auto match = form.match(text);
    QTime time;
    if (match.hasMatch())
        time = QTime(match.captured(1).toInt(), match.captured(2).toInt(),
                     match.captured(3).isEmpty() ? 0 : match.captured(3).toInt());
    if (!time.isValid())
        throw ConversionError(quoted(text) + QStringLiteral(" — неправильное время"));
    return time;
}

} // namespace luneta
