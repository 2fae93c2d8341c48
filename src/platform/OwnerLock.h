#pragma once

#include <QString>

#ifndef Q_OS_UNIX
#include <QLockFile>
#endif

namespace luneta {

// A lock this process holds on the file `path` while the object lives; the system drops it when
// the process ends, so a crash leaves no lock that counts.
class OwnerLock {
public:
    enum class Outcome { Taken, Held, Failed };

    explicit OwnerLock(const QString& path) : m_path(path) {}
    ~OwnerLock();
    OwnerLock(const OwnerLock&) = delete;
    OwnerLock& operator=(const OwnerLock&) = delete;

    Outcome take();
    // Why the last take() failed, in the system's words made Russian ("нет прав доступа").
    const QString& failure() const { return m_failure; }

private:
    QString m_path;
    QString m_failure;
#ifdef Q_OS_UNIX
    // A lock on the open file, which writes nothing: a lock file that is written and flushed
    // to disk, as QLockFile does, costs a disk flush at every start.
    int m_fd = -1;
#else
    QLockFile m_file{m_path};
#endif
};

} // namespace luneta
