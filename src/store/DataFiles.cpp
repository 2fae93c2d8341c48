/*
 * Keeps the profile list and the per-profile records as two fixed-size binary files that change
 * together. A save writes both under ".new" names, flushes the folder, then creates an empty
 * commit mark; finishInterruptedSave renames the pending files over the data files when the mark
 * exists, deletes them when it does not, and then removes the mark. The load runs that step first,
 * then reads and checks the list and the records, throwing DamagedDataFile for content out of
 * range. Any InOutError during a load resets the store and sets m_keepRefusedFiles, so the next
 * save keeps the refused files as backups before its commit. m_versions records the identity of
 * each file as it was read or written.
 */
#include "store/DataFiles.h"

#include "platform/Errors.h"
#include "platform/WholeFile.h"
#include "store/DamagedDataFile.h"
#include "store/Store.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace luneta {

namespace {

const QString kProfileFile = QStringLiteral("profile.dat");
const QString kSaveFile = QStringLiteral("save.dat");
const QString kPendingSuffix = QStringLiteral(".new");
const QString kCommitMark = QStringLiteral("data.commit");
const QString kBackupSuffix = QStringLiteral(".bak");
// Upper bound of the backup number search; when every number below it is taken, this number is
// used as it is, and the link or copy then fails if that name is taken too.
constexpr int kMaxBackups = 1000;

// Only for messages shown to the user; the system calls take native().
QString shown(const QString& path) {
    return QDir::toNativeSeparators(path);
}

// The path in the local 8-bit encoding that the POSIX calls below expect.
QByteArray native(const QString& path) {
    return QFile::encodeName(path);
}

[[noreturn]] void fail(const QString& what, const QString& path, const QString& reason) {
    throw InOutError(QStringLiteral("%1 «%2»: %3").arg(what, shown(path), reason));
}

[[noreturn]] void fail(const QString& what, const QString& path, int code) {
    fail(what, path, systemErrorText(code));
}

// The thrown message adds what the load does about the damage; the second argument keeps only the
// file and the fault.
[[noreturn]] void damaged(const QString& path, const QString& fault) {
    const QString what = QStringLiteral("Файл «%1» повреждён: %2").arg(shown(path), fault);
    throw DamagedDataFile(what + QStringLiteral(". Данные не загружены, файлы оставлены без "
                                                "изменений; при сохранении они будут сохранены "
                                                "с расширением .bak."),
                          what);
}

// A short read counts as a failure, so a caller never works on a partly filled struct.
void readExactly(QFile& file, void* into, qint64 size) {
    if (file.read(static_cast<char*>(into), size) != size)
        fail(QStringLiteral("Не удалось прочитать файл"), file.fileName(), file.errorString());
}

void checkList(const TProfileList& list, const QString& path) {
    if (list.Count < 1 || list.Count > kMaxProfiles)
        damaged(path, QStringLiteral("число профилей %1 вне пределов 1–100").arg(list.Count));
    if (list.CurrentIndex < 1 || list.CurrentIndex > list.Count)
        damaged(path, QStringLiteral("номер текущего профиля %1 вне пределов 1–%2")
                          .arg(list.CurrentIndex)
                          .arg(list.Count));
    if (!list.CurrentName.isValid())
        damaged(path, QStringLiteral("имя текущего профиля длиннее 30 символов"));
    for (int k = 1; k <= list.Count; ++k)
        if (!list.name(k).isValid())
            damaged(path, QStringLiteral("имя профиля %1 длиннее 30 символов").arg(k));
}

void checkRecord(const TProfile& p, int k, const QString& path) {
    // Put together only for a damaged record: every load checks every record.
    const auto where = [k] { return QStringLiteral("в записи профиля %1 ").arg(k); };
    // The counts are checked before the loops below, since they bound the indexes into MesDates
    // and the measurement slots.
    if (p.DataCount < 0 || p.DataCount > kMaxRows)
        damaged(path,
                where() + QStringLiteral("число измерений %1 вне пределов 0–366").arg(p.DataCount));
    if (p.MesCount < 0 || p.MesCount > kMaxMesDates)
        damaged(
            path,
            where() +
                QStringLiteral("число дат начала месячных %1 вне пределов 0–50").arg(p.MesCount));
    // The && chain and the loop conditions stop at the first field found invalid.
    bool valid = p.Name.isValid() && p.MeasTime.isValid() && p.RemindTime.isValid() &&
                 p.RemindMess.isValid() && p.RemindBeep.isValid();
    for (int i = 0; valid && i < p.MesCount; ++i)
        valid = p.MesDates[i].isValid();
    for (int j = 1; valid && j <= p.DataCount; ++j) {
        const TMeasurement& m = p.slot(j);
        valid = m.Date.isValid() && m.Time.isValid() && m.CycleDay.isValid() && m.Temp.isValid();
    }
    if (!valid)
        damaged(path, where() + QStringLiteral("длина текста больше его поля"));
}

// lstat does not follow links, so a symbolic link never counts as a file here, while isFolder's
// stat does follow them.
bool isFile(const QString& path) {
    struct stat st {};
    return ::lstat(native(path), &st) == 0 && S_ISREG(st.st_mode);
}

bool isFolder(const QString& path) {
    struct stat st {};
    return ::stat(native(path), &st) == 0 && S_ISDIR(st.st_mode);
}

// Creates the file `path`, which must not exist yet, with `size` bytes and flushes it to the
// disk; a failure reports the system's reason, such as a full disk. Returns false, creating
// nothing, when the name is taken.
bool createFile(const QString& path, const void* data, qint64 size) {
    // O_EXCL makes the existence test and the creation one step, so an existing file is never
    // overwritten; 0666 is then reduced by the umask.
    const int fd = ::open(native(path), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) {
        if (errno == EEXIST)
            return false;
        fail(QStringLiteral("Не удалось создать файл"), path, errno);
    }
    int code = writeAndSync(fd, static_cast<const char*>(data), size);
    // An error from close is kept only when the write succeeded, so the first failure is the one
    // reported.
    if (::close(fd) != 0 && code == 0)
        code = errno;
    if (code != 0) {
        ::unlink(native(path));
        fail(QStringLiteral("Не удалось записать файл"), path, code);
    }
    return true;
}

// A taken name is reported as EISDIR when a folder holds it and as EEXIST otherwise.
void writeNew(const QString& path, const void* data, qint64 size) {
    if (!createFile(path, data, size))
        fail(QStringLiteral("Не удалось создать файл"), path, isFolder(path) ? EISDIR : EEXIST);
}

// A file already missing is not an error.
void removeFile(const QString& path) {
    if (::unlink(native(path)) != 0 && errno != ENOENT) {
        const int code = errno;
        fail(QStringLiteral("Не удалось удалить файл"), path, code);
    }
}

QByteArray readAll(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        fail(QStringLiteral("Не удалось открыть файл"), path, file.errorString());
    const QByteArray bytes = file.readAll();
    // Comparing with the file size catches a read that stopped early.
    if (bytes.size() != file.size())
        fail(QStringLiteral("Не удалось прочитать файл"), path, file.errorString());
    return bytes;
}

// Example: "/d/save.dat" with 0 gives "/d/save.dat.bak", with 2 "/d/save.dat.2.bak".
QString backupPath(const QString& dataPath, int number) {
    return number == 0 ? dataPath + kBackupSuffix
                       : QStringLiteral("%1.%2%3").arg(dataPath).arg(number).arg(kBackupSuffix);
}

// Keeps the data files given under backup names that nothing uses yet: "<file>.bak", else
// "<file>.1.bak", "<file>.2.bak" and so on, one number for all of them so that a pair stays
// recognisable. Each backup is a second name of the same file (nothing is copied, and the file
// is complete under both names at once) or, where the file system has no such names, a copy.
void keepBackups(const QStringList& dataPaths) {
    // Finds the smallest number free for all the files at once: with "profile.dat.bak" taken and
    // "save.dat.bak" free, both get number 1.
    int number = 0;
    while (number < kMaxBackups &&
           std::any_of(dataPaths.begin(), dataPaths.end(),
                       [&](const QString& path) { return pathTaken(backupPath(path, number)); }))
        ++number;
    for (const QString& path : dataPaths) {
        const QString backup = backupPath(path, number);
        if (::link(native(path), native(backup)) == 0)
            continue;
        const int code = errno;
        // Only these errors, where the file system refuses a second name, fall back to a copy; any
        // other reason stops the save.
        if (code != EPERM && code != EOPNOTSUPP && code != EMLINK && code != ENOSYS)
            fail(QStringLiteral("Не удалось сохранить резервную копию файла"), path, code);
        const QByteArray bytes = readAll(path);
        // The copy is created with O_EXCL too, so an existing backup is never overwritten.
        if (!createFile(backup, bytes.constData(), bytes.size()))
            fail(QStringLiteral("Не удалось сохранить резервную копию файла"), path, EEXIST);
    }
}

// The backups of the data files in the folder, the older of a pair first.
QStringList backupsIn(const QString& folder) {
    static const QRegularExpression pattern(
        QStringLiteral(R"(^(?:profile|save)\.dat(?:\.(\d+))?\.bak$)"));
    QList<std::pair<int, QString>> found;
    for (const QString& name : QDir(folder).entryList(QDir::Files | QDir::Hidden)) {
        const QRegularExpressionMatch match = pattern.match(name);
        if (match.hasMatch())
            found.append({match.captured(1).toInt(), name});
    }
    std::sort(found.begin(), found.end());
    QStringList names;
    for (const auto& backup : found)
        names << backup.second;
    return names;
}

} // namespace

// Made absolute once here, so later changes of the current directory do not move the files.
DataFiles::DataFiles(const QString& folder) : m_folder(QDir(folder).absolutePath()) {}

QString DataFiles::profilePath() const {
    return QDir(m_folder).filePath(kProfileFile);
}

QString DataFiles::savePath() const {
    return QDir(m_folder).filePath(kSaveFile);
}

QString DataFiles::pendingPath(const QString& dataPath) const {
    return dataPath + kPendingSuffix;
}

QString DataFiles::commitMarkPath() const {
    return QDir(m_folder).filePath(kCommitMark);
}

void DataFiles::finishInterruptedSave() {
    const QString paths[] = {savePath(), profilePath()};
    const QString mark = commitMarkPath();
    // No commit mark means the last save never reached its commit, so any pending files are
    // leftovers.
    if (!isFile(mark)) {
        // Never committed: the data files are still the old pair.
        for (const QString& path : paths)
            if (isFile(pendingPath(path)))
                removeFile(pendingPath(path));
        return;
    }
    // The mark is durable before any data file changes.
    syncFolder(m_folder);
    for (const QString& path : paths)
        if (isFile(pendingPath(path))) {
            // Taken while the new file is still this program's alone; the rename keeps it.
            m_versions[QFileInfo(path).fileName()] = FileIdentity::at(pendingPath(path));
            // The pending file replaces the data file in one rename.
            renamePath(pendingPath(path), path, QStringLiteral("Не удалось переименовать файл"));
        }
    // The renames are made durable before the mark goes. A crash before the removal just reruns
    // this function, which then finds no pending files and only removes the mark.
    syncFolder(m_folder);
    removeFile(mark);
    syncFolder(m_folder);
}

bool DataFiles::load(Store& store) {
    store.SaveMode = 0;
    // Cleared so that a load finding its files reports nothing from an earlier load.
    m_notice.clear();
    try {
        const QString listPath = profilePath();
        const QString recordsPath = savePath();
        // A file refused before it is opened is this program's in the version seen here.
        m_versions = {{kProfileFile, FileIdentity::at(listPath)},
                      {kSaveFile, FileIdentity::at(recordsPath)}};
        // Runs before reading, so the files read are those of the last committed save; identities
        // it records are replaced by the reads below.
        finishInterruptedSave();
        if (QFile::exists(listPath)) {
            QFile file(listPath);
            if (!file.open(QIODevice::ReadOnly))
                fail(QStringLiteral("Не удалось открыть файл"), listPath, file.errorString());
            // Taken from the open handle, so it names the version actually read even if the path
            // is replaced afterwards.
            m_versions[kProfileFile] = FileIdentity::ofOpen(file.handle());
            if (file.size() != static_cast<qint64>(sizeof(TProfileList)))
                damaged(listPath, QStringLiteral("размер %1 байт вместо 3140").arg(file.size()));
            TProfileList list;
            readExactly(file, &list, sizeof list);
            checkList(list, listPath);
            store.ProfileList = list;
        } else {
            // Diaries without a list cannot be matched to names: keep them aside, start anew.
            if (QFile::exists(recordsPath)) {
                // The backup is made durable before the original name is removed, so the records
                // are on the disk under one name or the other.
                keepBackups({recordsPath});
                syncFolder(m_folder);
                removeFile(recordsPath);
            }
            store.startNewList();
            // Written under the pending name and renamed, so "profile.dat" only ever appears
            // complete.
            writeNew(pendingPath(listPath), &store.ProfileList, sizeof store.ProfileList);
            m_versions[kProfileFile] = FileIdentity::at(pendingPath(listPath));
            renamePath(pendingPath(listPath), listPath,
                       QStringLiteral("Не удалось переименовать файл"));
            const QStringList backups = backupsIn(m_folder);
            if (!backups.isEmpty())
                m_notice = QStringLiteral("Файлы данных не найдены, начат новый список "
                                          "профилей. В папке «%1» есть резервные копии прежних "
                                          "данных: %2. Чтобы вернуть их, закройте программу и "
                                          "переименуйте копии в profile.dat и save.dat.")
                               .arg(shown(m_folder), backups.join(QStringLiteral(", ")));
        }
        store.CurrentProfile = store.ProfileList.CurrentIndex;

        // The list is loaded but there are no records to read.
        if (!QFile::exists(recordsPath))
            return false;
        QFile file(recordsPath);
        if (!file.open(QIODevice::ReadOnly))
            fail(QStringLiteral("Не удалось открыть файл"), recordsPath, file.errorString());
        m_versions[kSaveFile] = FileIdentity::ofOpen(file.handle());
        const int count = store.ProfileList.Count;
        // Example: with 3 profiles, 3 × sizeof(TProfile) bytes are needed; a longer file is
        // accepted and only those bytes are read.
        const qint64 needed = static_cast<qint64>(sizeof(TProfile)) * count;
        if (file.size() < needed)
            damaged(recordsPath, QStringLiteral("размер %1 байт меньше, чем нужно для %2 "
                                                "профилей (%3 байт)")
                                     .arg(file.size())
                                     .arg(count)
                                     .arg(needed));
        readExactly(file, store.records(), needed);
        for (int k = 1; k <= count; ++k)
            checkRecord(store.Profiles(k), k, recordsPath);
        return true;
    } catch (const InOutError&) {
        // Never go on with a half-read table: the program continues as at a first start.
        store.clearAll();
        store.startNewList();
        store.CurrentProfile = 1;
        m_keepRefusedFiles = true;
        throw;
    }
}

bool DataFiles::fromDifferentSaves() const {
    QFile listFile(profilePath());
    TProfileList list;
    // Any list that cannot be read, or whose count is out of range, gives false.
    if (!listFile.open(QIODevice::ReadOnly) || listFile.size() != qint64(sizeof list) ||
        listFile.read(reinterpret_cast<char*>(&list), sizeof list) != qint64(sizeof list) ||
        list.Count < 1 || list.Count > kMaxProfiles)
        return false;
    struct stat st {};
    if (::stat(native(savePath()), &st) != 0)
        // Only a list of one profile is ever saved without records: at the first start.
        return errno == ENOENT && list.Count > 1;
    // Example: a list of 2 with a "save.dat" holding one record's bytes gives true; a "save.dat"
    // that is not a regular file gives false.
    return S_ISREG(st.st_mode) && qint64(st.st_size) != qint64(sizeof(TProfile)) * list.Count;
}

void DataFiles::save(const Store& store) {
    // Completes or drops an earlier save first, so the pending and mark names are free for the
    // exclusive creates below.
    finishInterruptedSave();
    // Checked before anything is written, so this failure needs no cleanup.
    for (const QString& path : {savePath(), profilePath()})
        if (isFolder(path))
            fail(QStringLiteral("Не удалось записать файл"), path, EISDIR);
    try {
        writePair(store);
    } catch (const InOutError&) {
        // Not committed: the old pair stays as it is, and the new files go.
        for (const QString& path : {savePath(), profilePath()})
            if (isFile(pendingPath(path)))
                ::unlink(native(pendingPath(path)));
        throw;
    }
    // Renames the new pair into place and removes the mark.
    finishInterruptedSave();
}

void DataFiles::writePair(const Store& store) {
    const int count = store.ProfileList.Count;
    writeNew(pendingPath(savePath()), store.records(),
             static_cast<qint64>(sizeof(TProfile)) * count);
    writeNew(pendingPath(profilePath()), &store.ProfileList, sizeof store.ProfileList);
    // The backups are taken before the commit, so when the renames replace the data files the
    // refused content survives under the ".bak" names. The flag is cleared only after keepBackups
    // succeeds, so a failure there leaves it set for the next save.
    if (m_keepRefusedFiles) {
        QStringList refused;
        for (const QString& path : {profilePath(), savePath()})
            if (isFile(path))
                refused << path;
        keepBackups(refused);
        m_keepRefusedFiles = false;
    }
    syncFolder(m_folder);
    // The commit: from here on the new pair is the one to load.
    writeNew(commitMarkPath(), nullptr, 0);
}

} // namespace luneta
