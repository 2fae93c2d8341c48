#include "platform/WholeFile.h"

#include "platform/Errors.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace luneta {

namespace {

// Temporary names tried before giving up: each is taken only by a write going on or one cut
// short by a crash.
constexpr int kTemporaryNames = 100;

QByteArray native(const QString& path) {
    return QFile::encodeName(path);
}

} // namespace

int writeAndSync(int fd, const char* data, qint64 size) {
    while (size > 0) {
        const ssize_t written = ::write(fd, data, static_cast<size_t>(size));
        if (written > 0) {
            data += written;
            size -= written;
        } else if (written == 0) {
            return ENOSPC;
        } else if (errno != EINTR) {
            return errno;
        }
    }
    return ::fsync(fd) == 0 ? 0 : errno;
}

void writeFileWhole(const QString& path, const QByteArray& bytes, const QString& failure) {
    const auto fail = [&](int code) {
        throw InOutError(QStringLiteral("%1 «%2»: %3")
                             .arg(failure, QDir::toNativeSeparators(path), systemErrorText(code)));
    };
    const QString canonical = QFileInfo(path).canonicalFilePath();
    const QString target = canonical.isEmpty() ? path : canonical;
    // A file she made read-only is not replaced behind her back.
    if (::access(native(target), W_OK) != 0 && errno != ENOENT)
        fail(errno);

    QString temporary;
    int fd = -1;
    for (int n = 0; fd < 0; ++n) {
        temporary = QStringLiteral("%1.%2.tmp").arg(target).arg(n);
        fd = ::open(native(temporary), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && (errno != EEXIST || n + 1 == kTemporaryNames))
            fail(errno);
    }
    struct stat old {};
    if (::stat(native(target), &old) == 0 && S_ISREG(old.st_mode))
        (void)::fchmod(fd, old.st_mode & 07777); // refused where the file system has no permissions
    int code = writeAndSync(fd, bytes.constData(), bytes.size());
    if (::close(fd) != 0 && code == 0)
        code = errno;
    if (code == 0 && ::rename(native(temporary), native(target)) != 0)
        code = errno;
    if (code != 0) {
        ::unlink(native(temporary));
        fail(code);
    }
}

QByteArray readFileWhole(const QString& path, const QString& failure) {
    const auto fail = [&](int code) {
        throw InOutError(QStringLiteral("%1 «%2»: %3")
                             .arg(failure, QDir::toNativeSeparators(path), systemErrorText(code)));
    };
    // The system's own calls: their errno gives the cause in Russian, where Qt's texts are English.
    const int fd = ::open(native(path), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        fail(errno);
    const struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat st {};
    if (::fstat(fd, &st) != 0)
        fail(errno);
    if (S_ISDIR(st.st_mode))
        fail(EISDIR);
    // Not null even when empty: an empty file is there all the same.
    QByteArray bytes(static_cast<qsizetype>(st.st_size), Qt::Uninitialized);
    qsizetype size = 0;
    while (size < bytes.size()) {
        const ssize_t n = ::read(fd, bytes.data() + size, static_cast<size_t>(bytes.size() - size));
        if (n > 0)
            size += n;
        else if (n == 0)
            break;
        else if (errno != EINTR)
            fail(errno);
    }
    bytes.truncate(size);
    return bytes;
}

bool pathTaken(const QString& path) {
    struct stat st {};
    return ::lstat(native(path), &st) == 0 || errno != ENOENT;
}

void renamePath(const QString& from, const QString& to, const QString& failure) {
    if (::rename(native(from), native(to)) != 0) {
        const int code = errno;
        throw InOutError(QStringLiteral("%1 «%2» в «%3»: %4")
                             .arg(failure, QDir::toNativeSeparators(from),
                                  QDir::toNativeSeparators(to), systemErrorText(code)));
    }
}

void syncFolder(const QString& folder) {
    const int fd = ::open(native(folder), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        const int code = errno;
        throw InOutError(QStringLiteral("Не удалось открыть папку «%1»: %2")
                             .arg(QDir::toNativeSeparators(folder), systemErrorText(code)));
    }
    // A file system that cannot flush a folder answers EINVAL; there is nothing more to do.
    const int code = ::fsync(fd) == 0 || errno == EINVAL ? 0 : errno;
    ::close(fd);
    if (code != 0)
        throw InOutError(QStringLiteral("Не удалось записать на диск папку «%1»: %2")
                             .arg(QDir::toNativeSeparators(folder), systemErrorText(code)));
}

} // namespace luneta
