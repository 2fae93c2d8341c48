#include "platform/OwnerLock.h"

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
    const int fd =
        ::open(QFile::encodeName(m_path).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0)
        return Outcome::Failed;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const bool held = errno == EWOULDBLOCK;
        ::close(fd);
        return held ? Outcome::Held : Outcome::Failed;
    }
    m_fd = fd;
    return Outcome::Taken;
}

OwnerLock::~OwnerLock() {
    if (m_fd < 0)
        return;
    // Removed while still held, so that nobody takes a lock on a file that is going.
    ::unlink(QFile::encodeName(m_path).constData());
    ::close(m_fd);
}
#else
OwnerLock::Outcome OwnerLock::take() {
    m_file.setStaleLockTime(0);
    if (m_file.tryLock(0))
        return Outcome::Taken;
    return m_file.error() == QLockFile::LockFailedError ? Outcome::Held : Outcome::Failed;
}

OwnerLock::~OwnerLock() = default;
#endif

} // namespace luneta
