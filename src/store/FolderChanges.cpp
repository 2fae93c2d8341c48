#include "store/FolderChanges.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

namespace luneta {

FolderChanges::FolderChanges(const QString& folder, const QStringList& names)
    : m_folder(folder), m_names(names) {
    remember();
}

void FolderChanges::remember() {
    m_known.clear();
    for (const QString& name : m_names)
        m_known << identityOf(name);
}

QStringList FolderChanges::changed() const {
    QStringList names;
    for (qsizetype i = 0; i < m_names.size(); ++i) {
        const Identity now = identityOf(m_names[i]);
        if (now.regular && now != m_known.value(i))
            names << m_names[i];
    }
    return names;
}

FolderChanges::Identity FolderChanges::identityOf(const QString& name) const {
    const QString path = QDir(m_folder).filePath(name);
    Identity id;
#ifdef Q_OS_UNIX
    // A file replaced by rename, as sync tools write, is another inode even when its size and
    // time happen to match.
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return id;
    id.regular = S_ISREG(st.st_mode);
    id.device = quint64(st.st_dev);
    id.inode = quint64(st.st_ino);
    id.size = qint64(st.st_size);
    id.modifiedNs = qint64(st.st_mtim.tv_sec) * 1000000000 + qint64(st.st_mtim.tv_nsec);
#else
    const QFileInfo info(path);
    if (!info.exists())
        return id;
    id.regular = info.isFile();
    id.size = info.size();
    id.modifiedNs = info.lastModified().toMSecsSinceEpoch() * 1000000;
    id.inode = quint64(info.birthTime().toMSecsSinceEpoch());
#endif
    return id;
}

} // namespace luneta
