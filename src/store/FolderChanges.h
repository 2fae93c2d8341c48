#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace luneta {

// What tells one version of a file from another without reading it.
struct FileIdentity {
    bool regular = false;
    quint64 device = 0;
    quint64 inode = 0;
    qint64 size = 0;
    qint64 modifiedNs = 0;
    bool operator==(const FileIdentity&) const = default;

    // The file at `path` now; not a regular one when there is none or a folder is there.
    static FileIdentity at(const QString& path);
    // The open file `fd`: the version read or written through it, whatever has taken its name
    // since.
    static FileIdentity ofOpen(int fd);
};

// The data files and the notes database as this program last read or wrote them, so that a
// save can tell when another program (a sync tool bringing another computer's files, a copy
// restored by hand) has replaced them since: a save over them would lose that other version
// without a word.
class FolderChanges {
public:
    FolderChanges(const QString& folder, const QStringList& names);

    // The files as they are now are this program's.
    void remember();
    // The file `name` is this program's in the version it read or wrote, which may have been
    // replaced while it was read: what lies at its name now does not count.
    void remember(const QString& name, const FileIdentity& identity);
    // The names of the files that are now another version than the one remembered: replaced,
    // changed, or made where there was none, in the order given. A file that is gone, or has a
    // folder in its place, holds no version that a save could lose.
    QStringList changed() const;
    // Whether both remember the same version of every file.
    bool operator==(const FolderChanges&) const = default;

private:
    FileIdentity identityOf(const QString& name) const;

    QString m_folder;
    QStringList m_names;
    QList<FileIdentity> m_known;
};

} // namespace luneta
