#include "platform/SingleCopy.h"

#include "platform/OwnerLock.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QStandardPaths>
#include <QThread>

namespace luneta {

namespace {

const QByteArray kComeForward = QByteArrayLiteral("come forward\n");

} // namespace

SingleCopy::SingleCopy(const QString& folder, int answerMs)
    : m_folder(folder), m_answerMs(answerMs) {
    // One name per folder, however it was written, in a folder only this user can write to.
    const QString canonical = QFileInfo(folder).canonicalFilePath();
    const QString name =
        QStringLiteral("luneta-") +
        QString::fromLatin1(
            QCryptographicHash::hash((canonical.isEmpty() ? folder : canonical).toUtf8(),
                                     QCryptographicHash::Sha1)
                .toHex()
                .left(24));
    m_callPath = QDir(QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation))
                     .filePath(name + QStringLiteral(".call"));
}

SingleCopy::~SingleCopy() {
    if (m_watcher)
        QFile::remove(m_callPath);
}

bool SingleCopy::takeLock() {
    m_lock = std::make_unique<OwnerLock>(QDir(m_folder).filePath(QStringLiteral("luneta.lock")));
    // A folder it cannot lock in is one it cannot share with another copy either.
    return m_lock->take() != OwnerLock::Outcome::Held;
}

void SingleCopy::listen() {
    // Emptied: a request left by a copy that asked one that had just ended is not for us.
    QFile call(m_callPath);
    if (!call.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return;
    call.close();
    m_watcher = new QFileSystemWatcher(this);
    if (!m_watcher->addPath(m_callPath))
        return;
    connect(m_watcher, &QFileSystemWatcher::fileChanged, this, &SingleCopy::answer);
}

void SingleCopy::answer() {
    QFile call(m_callPath);
    if (!call.open(QIODevice::ReadWrite) || !call.readAll().contains(kComeForward))
        return;
    // Emptying the file is the answer the second copy waits for.
    call.resize(0);
    emit comeForwardAsked();
}

SingleCopy::Claim SingleCopy::claim() {
    if (takeLock()) {
        listen();
        return Claim::Owner;
    }
    // Without its call file the copy that has the folder cannot be reached.
    QFile call(m_callPath);
    if (!call.exists() || !call.open(QIODevice::WriteOnly | QIODevice::Append) ||
        call.write(kComeForward) != kComeForward.size() || !call.flush())
        return Claim::ReadOnly;
    call.close();
    const QDeadlineTimer deadline(m_answerMs);
    for (;;) {
        const QFileInfo now(m_callPath);
        if (!now.exists())
            return Claim::ReadOnly; // it ended meanwhile
        if (now.size() == 0)
            return Claim::CameForward;
        if (deadline.hasExpired())
            return Claim::ReadOnly;
        QThread::msleep(5);
    }
}

} // namespace luneta
