#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace luneta {

// The data files and the notes database as this program last read or wrote them, so that a
// save can tell when another program (a sync tool bringing another computer's files, a copy
// restored by hand) has replaced them since: a save over them would lose that other version
// without a word.
class FolderChanges {
public:
    FolderChanges(const QString& folder, const QStringList& names);

    // After a load or a save: the files as they are now are this program's.
    void remember();
    // The names of the files that are now another version than the one remembered: replaced,
    // changed, or made where there was none, in the order given. A file that is gone, or has a
    // folder in its place, holds no version that a save could lose.
    QStringList changed() const;

private:
    // What tells one version of a file from another without reading it.
    struct Identity {
        bool regular = false;
        quint64 device = 0;
        quint64 inode = 0;
        qint64 size = 0;
        qint64 modifiedNs = 0;
        bool operator==(const Identity&) const = default;
    };
    Identity identityOf(const QString& name) const;

    QString m_folder;
    QStringList m_names;
    QList<Identity> m_known;
};

} // namespace luneta
