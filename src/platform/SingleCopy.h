#pragma once

#include <QObject>
#include <QString>
#include <memory>

class QLocalServer;

namespace luneta {

class OwnerLock;

// Only one running copy edits a data folder. The first copy holds a lock on "luneta.lock" in
// the folder for its whole run and listens on a local socket named after the folder; a second
// copy started on the same folder asks it through that socket to come forward.
class SingleCopy : public QObject {
    Q_OBJECT
public:
    explicit SingleCopy(const QString& folder);
    ~SingleCopy() override;

    enum class Claim {
        Owner,       // this copy edits the folder
        CameForward, // another copy has it and was asked to come forward
        ReadOnly,    // another copy has it and cannot be reached: this one must not save
    };
    Claim claim();

    static QString alreadyOpenText() {
        return QStringLiteral("Программа уже открыта с этими данными в другом окне.");
    }

signals:
    // A second copy was started on this folder.
    void comeForwardAsked();

private:
    bool takeLock();
    void listen();

    QString m_folder;
    QString m_serverName;
    std::unique_ptr<OwnerLock> m_lock;
    QLocalServer* m_server = nullptr;
};

} // namespace luneta
