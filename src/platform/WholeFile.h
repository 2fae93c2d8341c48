#pragma once

#include <QByteArray>
#include <QString>

namespace luneta {

// Writes `size` bytes to the open file `fd`, continuing a write that stores only part of them,
// and flushes them to the disk. Returns 0, or the errno of the failure, such as a full disk.
int writeAndSync(int fd, const char* data, qint64 size);

// Writes `bytes` as the file `path` through a temporary file beside it, which replaces the file
// only once every byte is on the disk: after a failure the temporary file is gone and a file
// `path` is as it was. A link is followed; a replaced file keeps its permissions. Throws
// InOutError "<failure> «path»: <cause>", the cause in the words of systemErrorText().
void writeFileWhole(const QString& path, const QByteArray& bytes,
                    const QString& failure = QStringLiteral("Не удалось записать файл"));

// The whole file `path`. Throws InOutError "<failure> «path»: <cause>", as writeFileWhole() does.
QByteArray readFileWhole(const QString& path,
                         const QString& failure = QStringLiteral("Не удалось прочитать файл"));

} // namespace luneta
