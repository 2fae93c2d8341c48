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

// Whether anything at all, even a folder or a dangling link, uses the name.
bool pathTaken(const QString& path);

// Renames `from` to `to`, a file or a folder, replacing a file there. Throws InOutError
// "<failure> «from» в «to»: <cause>".
void renamePath(const QString& from, const QString& to,
                const QString& failure = QStringLiteral("Не удалось переименовать"));

// Makes the folder's new, renamed and removed names durable, so that steps made by renames keep
// their order across a power cut. Throws InOutError; a file system that cannot flush a folder is
// no failure.
void syncFolder(const QString& folder);

} // namespace luneta
