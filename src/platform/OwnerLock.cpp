#include "platform/OwnerLock.h"

#include "platform/Errors.h"

#include <QFile>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#endif

namespace luneta {

#ifdef Q_OS_UNIX
OwnerLock::Outcome OwnerLock::take() {
    m_failure.clear();
    const QByteArray path = QFile::encodeName(m_path);
    // Writable for others as far as the umask allows, for a folder shared between users.
    int fd = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0) {
        const int code = errno;
        // Another user's lock file may be only readable for this one; a lock on it counts the
        // same.
        if (code == EACCES)
            fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) {
            m_failure = systemErrorText(code);
            return Outcome::Failed;
        }
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int code = errno;
        ::close(fd);
        if (code == EWOULDBLOCK)
            return Outcome::Held;
        m_failure = systemErrorText(code);
        return Outcome::Failed;
    }
    m_fd = fd;
    return Outcome::Taken;
}

// The file stays: a copy that has opened it and not yet locked it would lock a file no longer
// at the path, while the next copy locks a new one there, and both would count as the owner.
OwnerLock::~OwnerLock() {
    if (m_fd >= 0)
        ::close(m_fd);
}
#else
OwnerLock::Outcome OwnerLock::take() {
    m_failure.clear();
    m_file.setStaleLockTime(0);
    if (m_file.tryLock(0))
        return Outcome::Taken;
    if (m_file.error() == QLockFile::LockFailedError)
        return Outcome::Held;
    m_failure = m_file.error() == QLockFile::PermissionError ? QStringLiteral("нет прав доступа")
                                                             : QStringLiteral("неизвестная ошибка");
    return Outcome::Failed;
}

OwnerLock::~OwnerLock() = default;
#endif

} // namespace luneta
