#pragma once

#include "platform/OwnerLock.h"

#include <QObject>
#include <QString>
#include <memory>

class QFileSystemWatcher;

namespace luneta {

// Only one running copy edits a data folder. The first copy holds a lock on "luneta.lock" in
// the folder for its whole run and keeps an empty call file named after the folder in the user's
// runtime folder; a second copy started on the same folder writes its request into that file,
// and the first one answers by emptying it and coming forward.
class SingleCopy : public QObject {
    Q_OBJECT
public:
    // `answerMs`: how long a second copy waits for the first one's answer.
    explicit SingleCopy(const QString& folder, int answerMs = 2000);
    ~SingleCopy() override;

    enum class Claim {
        Owner,       // this copy edits the folder
        CameForward, // another copy has it and was asked to come forward
        ReadOnly,    // another copy has it and cannot be reached, or the folder cannot be
                     // locked: this one must not save
    };
    Claim claim();
    // Why the claim came out read-only, for the user.
    const QString& readOnlyReason() const { return m_readOnlyReason; }
    // Where the copy that has the folder takes requests.
    const QString& callPath() const { return m_callPath; }

    static QString alreadyOpenText() {
        return QStringLiteral("Программа уже открыта с этими данными в другом окне.");
    }

signals:
    // A second copy was started on this folder.
    void comeForwardAsked();

private:
    OwnerLock::Outcome takeLock();
    void listen();
    void answer();

    QString m_folder;
    QString m_callPath;
    QString m_readOnlyReason;
    int m_answerMs;
    std::unique_ptr<OwnerLock> m_lock;
    QFileSystemWatcher* m_watcher = nullptr;
};

} // namespace luneta
