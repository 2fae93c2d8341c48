#pragma once

#include "platform/Cp1251.h"

#include <QString>
#include <algorithm>
#include <cstdint>
#include <cstring>

namespace luneta {

// A text field of the data files: a length byte (0 to N) and N bytes of Windows-1251.
// Bytes beyond the length keep whatever the field held before, as the files expect.
template <int N> struct ShortString {
    static_assert(N > 0 && N < 256);
    static constexpr int capacity = N;

    std::uint8_t length;
    char chars[N];

    // A length byte above the capacity only comes from a damaged file; never read past the field.
    int size() const { return std::min<int>(length, N); }
    bool isValid() const { return length <= N; }
    bool isEmpty() const { return length == 0; }
    QString text() const { return fromCp1251(chars, size()); }

    // A longer value is cut to the capacity without notice.
    void assign(const QString& value) {
        const QByteArray bytes = toCp1251(value);
        const int n = std::min<int>(static_cast<int>(bytes.size()), N);
        length = static_cast<std::uint8_t>(n);
        std::memcpy(chars, bytes.constData(), static_cast<size_t>(n));
    }
    void clear() { length = 0; }
    bool operator==(const QString& value) const { return text() == value; }
};

} // namespace luneta
