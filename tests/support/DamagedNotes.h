#pragma once

#include <QByteArray>
#include <QFile>
#include <QList>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace luneta::test {

// Where the pages that hold the notes' rows begin in a notes file, in their order.
inline QList<qsizetype> rowPages(const QByteArray& file) {
    const qsizetype pageSize = (uchar(file[16]) << 8) | uchar(file[17]);
    QList<qsizetype> pages;
    // The first page holds the file's header; a leaf page of a keyed table begins with 10.
    for (qsizetype at = pageSize; at < file.size(); at += pageSize)
        if (file[at] == 10)
            pages << at;
    return pages;
}

// 64 bytes of a page cleared just after its header, where the page lists its rows.
inline QByteArray garbled(QByteArray file, qsizetype page) {
    return file.replace(page + 8, 64, QByteArray(64, '\0'));
}

// The same, as another writer leaves it while the file is open: the change counter in the
// header makes SQLite drop the pages it holds.
inline QByteArray garbledWhileOpen(const QByteArray& file, qsizetype page) {
    QByteArray damaged = garbled(file, page);
    damaged[27] = char(damaged[27] + 1);
    return damaged;
}

// Writes `bytes` over the file in place and keeps its time to the nanosecond, as a failing disk
// does: no other program is seen to change it.
inline void damageInPlace(const QString& path, const QByteArray& bytes) {
    const QByteArray native = QFile::encodeName(path);
    struct stat before {};
    ASSERT_EQ(::stat(native.constData(), &before), 0);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_EQ(file.write(bytes), bytes.size());
    file.close();
    const timespec times[2] = {{0, UTIME_OMIT}, before.st_mtim};
    ASSERT_EQ(::utimensat(AT_FDCWD, native.constData(), times, 0), 0);
}

} // namespace luneta::test
