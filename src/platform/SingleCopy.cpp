#include "platform/SingleCopy.h"

#include "platform/OwnerLock.h"

#include <QCryptographicHash>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QStandardPaths>
#include <QTimer>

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

OwnerLock::Outcome SingleCopy::takeLock() {
    const QString path = QDir(m_folder).filePath(QStringLiteral("luneta.lock"));
    m_lock = std::make_unique<OwnerLock>(path);
    const OwnerLock::Outcome outcome = m_lock->take();
    // A lock that cannot be taken proves nothing about other copies: this one must not save.
    if (outcome == OwnerLock::Outcome::Failed)
        m_readOnlyReason = QStringLiteral("Программа открыта только для просмотра: не удалось "
                                          "занять файл блокировки «%1»: %2.")
                               .arg(QDir::toNativeSeparators(path), m_lock->failure());
    if (outcome != OwnerLock::Outcome::Taken)
        m_lock.reset();
    return outcome;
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
    switch (takeLock()) {
    case OwnerLock::Outcome::Taken:
        listen();
        return Claim::Owner;
    case OwnerLock::Outcome::Failed:
        return Claim::ReadOnly;
    case OwnerLock::Outcome::Held:
        break;
    }
    m_readOnlyReason = alreadyOpenText();
    // Without its call file the copy that has the folder cannot be reached. The file is watched
    // before the request goes in, so that no answer is missed.
    QFile call(m_callPath);
    QFileSystemWatcher watcher;
    if (!call.exists() || !watcher.addPath(m_callPath))
        return Claim::ReadOnly;
    const auto answered = [this] {
        const QFileInfo now(m_callPath);
        return now.exists() && now.size() == 0;
    };
    QEventLoop wait;
    connect(&watcher, &QFileSystemWatcher::fileChanged, &wait, [&] {
        if (answered() || !QFileInfo::exists(m_callPath))
            wait.quit();
    });
    QTimer::singleShot(m_answerMs, &wait, &QEventLoop::quit);
    if (!call.open(QIODevice::WriteOnly | QIODevice::Append) ||
        call.write(kComeForward) != kComeForward.size() || !call.flush())
        return Claim::ReadOnly;
    call.close();
    wait.exec();
    return answered() ? Claim::CameForward : Claim::ReadOnly;
}

} // namespace luneta
