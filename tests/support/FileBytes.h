/*
 * Reads and writes little-endian 32-bit integers and length-prefixed strings at fixed offsets of a
 * byte image, and names the offsets of the list file and of the profile record file. Tests can
 * then build or inspect those files without going through the record structs.
 */
#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>

namespace luneta::test {

// Builds or reads file images by offset, independently of the record structs.
class FileBytes {
public:
    explicit FileBytes(qsizetype size) : bytes(size, '\0') {}
    explicit FileBytes(QByteArray data) : bytes(std::move(data)) {}

    // Stored low byte first: 0x01020304 is written as 04 03 02 01.
    void putInt(qsizetype offset, std::int32_t value) {
        for (int i = 0; i < 4; ++i)
            bytes[offset + i] =
                static_cast<char>((static_cast<std::uint32_t>(value) >> (8 * i)) & 0xFF);
    }
    // A short string: length byte then the Windows-1251 bytes given.
    void putString(qsizetype offset, const QByteArray& cp1251) {
        // The length byte keeps only the low 8 bits of the size, so strings must be at most 255
        // bytes.
        bytes[offset] = static_cast<char>(cp1251.size());
        for (qsizetype i = 0; i < cp1251.size(); ++i)
            bytes[offset + 1 + i] = cp1251[i];
    }
    std::int32_t getInt(qsizetype offset) const {
        std::uint32_t v = 0;
        for (int i = 0; i < 4; ++i)
            v |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[offset + i]))
                 << (8 * i);
        return static_cast<std::int32_t>(v);
    }
    QByteArray getString(qsizetype offset) const {
        // Takes as many bytes as the length byte gives (0 to 255); mid returns fewer if the image
        // ends first.
        return bytes.mid(offset + 1, static_cast<unsigned char>(bytes[offset]));
    }

    QByteArray bytes;
};

// Offsets of the two files.
namespace layout {
constexpr qsizetype kListSize = 3140;
constexpr qsizetype kRecordSize = 148488;
constexpr qsizetype kCurrentName = 0, kCurrentIndex = 32, kNames = 36, kCount = 3136;
// Names are numbered from 1 and sit 31 bytes apart: name(1) is 36 and name(3) is 98.
inline qsizetype name(int k) {
    return kNames + 31 * (k - 1);
}
constexpr qsizetype kName = 0, kCycleLong = 32, kMeasTime = 36, kDataCount = 44, kData = 48;
constexpr qsizetype kMesDates = 147912, kMesCount = 148464, kRemindOn = 148468,
                    kRemindTime = 148469, kRemindMess = 148478, kRemindBeep = 148483;
// Measurement slots are numbered from 1 and are 404 bytes each: slot(2) is 452.
inline qsizetype slot(int j) {
    return kData + 404 * (j - 1);
}
// Field offsets within one slot, each field 101 bytes apart.
constexpr qsizetype kDate = 0, kTime = 101, kCycleDay = 202, kTemp = 303;
// Measurement dates are numbered from 1, 11 bytes apart: mesDate(3) is 147934.
inline qsizetype mesDate(int i) {
    return kMesDates + 11 * (i - 1);
}
} // namespace layout

} // namespace luneta::test
