#include "platform/SingleCopy.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#endif

namespace luneta {

namespace {

const QByteArray kComeForward = QByteArrayLiteral("come forward\n");
// How long a second copy waits for the first one's socket: it is local and listening.
constexpr int kConnectMs = 2000;

} // namespace

SingleCopy::SingleCopy(const QString& folder) : m_folder(folder) {
    // One name per folder, however it was written; short, as socket paths must be.
    const QString canonical = QFileInfo(folder).canonicalFilePath();
    m_serverName = QStringLiteral("luneta-") +
                   QString::fromLatin1(
                       QCryptographicHash::hash((canonical.isEmpty() ? folder : canonical).toUtf8(),
                                                QCryptographicHash::Sha1)
                           .toHex()
                           .left(24));
}

SingleCopy::~SingleCopy() {
#ifdef Q_OS_UNIX
    if (m_fd >= 0)
        ::close(m_fd);
#endif
}

bool SingleCopy::takeLock() {
    const QString path = QDir(m_folder).filePath(QStringLiteral("luneta.lock"));
#ifdef Q_OS_UNIX
    // A lock on the open file, which the system drops when the process ends: a crash leaves
    // nothing behind that counts, and nothing is written or flushed at start.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0)
        return true; // a folder we cannot lock in: nothing to share it with either
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return false;
    }
    m_fd = fd;
    return true;
#else
    m_lockFile = std::make_unique<QLockFile>(path);
    m_lockFile->setStaleLockTime(0);
    return m_lockFile->tryLock(0) || m_lockFile->error() != QLockFile::LockFailedError;
#endif
}

void SingleCopy::listen() {
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    // A socket left by a copy that crashed would block the name.
    QLocalServer::removeServer(m_serverName);
    if (!m_server->listen(m_serverName))
        return;
    connect(m_server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* socket = m_server->nextPendingConnection()) {
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
                if (socket->readAll().startsWith(kComeForward.trimmed()))
                    emit comeForwardAsked();
            });
        }
    });
}

SingleCopy::Claim SingleCopy::claim() {
    if (takeLock()) {
        listen();
        return Claim::Owner;
    }
    QLocalSocket socket;
    socket.connectToServer(m_serverName);
    if (!socket.waitForConnected(kConnectMs))
        return Claim::ReadOnly;
    socket.write(kComeForward);
    if (!socket.waitForBytesWritten(kConnectMs))
        return Claim::ReadOnly;
    socket.disconnectFromServer();
    return Claim::CameForward;
}

} // namespace luneta
