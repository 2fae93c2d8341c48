#include "platform/SingleCopy.h"

#include "platform/OwnerLock.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>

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

SingleCopy::~SingleCopy() = default;

bool SingleCopy::takeLock() {
    m_lock = std::make_unique<OwnerLock>(QDir(m_folder).filePath(QStringLiteral("luneta.lock")));
    // A folder it cannot lock in is one it cannot share with another copy either.
    return m_lock->take() != OwnerLock::Outcome::Held;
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
