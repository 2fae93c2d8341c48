/*
 * Keeps, for a fixed list of file names in one folder, a stat identity of each (device, inode,
 * size, nanosecond modification time, whether it is a regular file) and reports which names now
 * hold a different one. The constructor takes the first snapshot. remember() retakes every entry,
 * and the two-argument form replaces one entry with an identity taken elsewhere, such as through
 * an open descriptor. m_known is matched to m_names by position, so both lists keep the same
 * length and order.
 */
#include "store/FolderChanges.h"

#include <QDir>
#include <QFile>
#include <sys/stat.h>

namespace luneta {

namespace {

FileIdentity identityFrom(const struct stat& st) {
    FileIdentity id;
    id.regular = S_ISREG(st.st_mode);
    id.device = quint64(st.st_dev);
    id.inode = quint64(st.st_ino);
    id.size = qint64(st.st_size);
    // Whole seconds and nanoseconds join into one count: 2 s and 500 ns give 2000000500.
    id.modifiedNs = qint64(st.st_mtim.tv_sec) * 1000000000 + qint64(st.st_mtim.tv_nsec);
    return id;
}

} // namespace

// A file replaced by rename, as sync tools write, is another inode even when its size and time
// happen to match.
FileIdentity FileIdentity::at(const QString& path) {
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return {};
    return identityFrom(st);
}

FileIdentity FileIdentity::ofOpen(int fd) {
    struct stat st {};
    if (::fstat(fd, &st) != 0)
        return {};
    return identityFrom(st);
}

FolderChanges::FolderChanges(const QString& folder, const QStringList& names)
    : m_folder(folder), m_names(names) {
    remember();
}

void FolderChanges::remember() {
    m_known.clear();
    for (const QString& name : m_names)
        m_known << identityOf(name);
}

void FolderChanges::remember(const QString& name, const FileIdentity& identity) {
    // A name not in the list changes nothing; with a name listed twice, only its first place is
    // updated.
    if (const qsizetype i = m_names.indexOf(name); i >= 0)
        m_known[i] = identity;
}

QStringList FolderChanges::changed() const {
    QStringList names;
    for (qsizetype i = 0; i < m_names.size(); ++i) {
        const FileIdentity now = identityOf(m_names[i]);
        // A file that is now missing or not regular is skipped. A file made where none was
        // remembered differs from the default identity, so it is reported.
        if (now.regular && now != m_known.value(i))
            names << m_names[i];
    }
    return names;
}

FileIdentity FolderChanges::identityOf(const QString& name) const {
    return FileIdentity::at(QDir(m_folder).filePath(name));
}

} // namespace luneta
