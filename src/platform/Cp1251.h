#pragma once

#include <QByteArray>
#include <QString>

namespace luneta {

// Windows-1251, the single-byte code page of every text in the data files and reports.
QString fromCp1251(const char* bytes, qsizetype size);
inline QString fromCp1251(const QByteArray& bytes) {
    return fromCp1251(bytes.data(), bytes.size());
}

// Characters outside the code page become '?'.
QByteArray toCp1251(const QString& text);
// For markup: characters outside the code page become character references ("&#127754;"), so
// that a page in the code page still shows them. A lone half of a UTF-16 pair names no
// character and becomes '?'.
QByteArray toCp1251WithReferences(const QString& text);
// The code of one character, as a typed key reaches the key handlers.
int cp1251Code(QChar c);

} // namespace luneta
