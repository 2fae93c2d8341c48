/*
 * Turns a failed file operation's errno value into a short Russian phrase for the user. Common
 * reasons get a fixed phrase, and any other code falls back to the C library's own text. A folder
 * found where a file belongs is named in the same phrasing.
 */
#include "platform/Errors.h"

#include <QDir>
#include <cerrno>
#include <cstring>

namespace luneta {

QString systemErrorText(int code) {
    switch (code) {
    case ENOSPC:
        return QStringLiteral("на диске не осталось свободного места");
    case EDQUOT:
        return QStringLiteral("исчерпана дисковая квота");
    case EFBIG:
        return QStringLiteral("файл больше допустимого размера");
    case EACCES:
    case EPERM:
        return QStringLiteral("нет прав доступа");
    case EROFS:
        return QStringLiteral("диск доступен только для чтения");
    case EISDIR:
        return QStringLiteral("на месте файла находится папка");
    case ENOTDIR:
        return QStringLiteral("в пути вместо папки находится файл");
    case ENOENT:
        return QStringLiteral("файл или папка не найдены");
    case EEXIST:
        return QStringLiteral("это имя уже занято");
    case EIO:
        return QStringLiteral("ошибка ввода-вывода на устройстве");
    case ENAMETOOLONG:
        return QStringLiteral("слишком длинное имя файла");
    case EMFILE:
    case ENFILE:
        return QStringLiteral("открыто слишком много файлов");
    case EBUSY:
        return QStringLiteral("файл занят");
    default:
        // Any unlisted code gives the C library's message in the local 8-bit encoding, followed by
        // the number: code 7 reads as strerror(7) and then "(код ошибки 7)".
        return QStringLiteral("%1 (код ошибки %2)")
            .arg(QString::fromLocal8Bit(std::strerror(code)))
            .arg(code);
    }
}

QString folderInPlaceOf(const QString& path) {
    // The path is shown with the platform's own separators, as the system's reasons show paths.
    return QStringLiteral("на месте файла «%1» находится папка")
        .arg(QDir::toNativeSeparators(path));
}

} // namespace luneta
