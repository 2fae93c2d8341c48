#include "store/DataFiles.h"

#include "platform/Errors.h"
#include "store/Store.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <memory>

namespace luneta {

namespace {

const QString kProfileFile = QStringLiteral("profile.dat");
const QString kSaveFile = QStringLiteral("save.dat");
const QString kBackupSuffix = QStringLiteral(".bak");

QString shown(const QString& path) {
    return QDir::toNativeSeparators(path);
}

[[noreturn]] void fail(const QString& what, const QString& path, const QString& reason) {
    throw InOutError(QStringLiteral("%1 «%2»: %3").arg(what, shown(path), reason));
}

[[noreturn]] void damaged(const QString& path, const QString& fault) {
    throw InOutError(QStringLiteral("Файл «%1» повреждён: %2. Данные не загружены, файлы "
                                    "оставлены без изменений; при сохранении они будут "
                                    "сохранены с расширением .bak.")
                         .arg(shown(path), fault));
}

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
    const QString where = QStringLiteral("в записи профиля %1 ").arg(k);
    if (p.DataCount < 0 || p.DataCount > kMaxRows)
        damaged(path,
                where + QStringLiteral("число измерений %1 вне пределов 0–366").arg(p.DataCount));
    if (p.MesCount < 0 || p.MesCount > kMaxMesDates)
        damaged(
            path,
            where +
                QStringLiteral("число дат начала месячных %1 вне пределов 0–50").arg(p.MesCount));
    bool valid = p.Name.isValid() && p.MeasTime.isValid() && p.RemindTime.isValid() &&
                 p.RemindMess.isValid() && p.RemindBeep.isValid();
    for (int i = 0; valid && i < p.MesCount; ++i)
        valid = p.MesDates[i].isValid();
    for (int j = 1; valid && j <= p.DataCount; ++j) {
        const TMeasurement& m = p.slot(j);
        valid = m.Date.isValid() && m.Time.isValid() && m.CycleDay.isValid() && m.Temp.isValid();
    }
    if (!valid)
        damaged(path, where + QStringLiteral("длина текста больше его поля"));
}

// A file that could not be read keeps its content: it becomes "<name>.bak" just before the
// next save replaces it.
void moveAside(const QString& path) {
    if (!QFile::exists(path))
        return;
    const QString backup = path + kBackupSuffix;
    if (QFile::exists(backup) && !QFile::remove(backup))
        fail(QStringLiteral("Не удалось удалить файл"), backup, QStringLiteral("нет доступа"));
    QFile file(path);
    if (!file.rename(backup))
        fail(QStringLiteral("Не удалось переименовать файл"), path, file.errorString());
}

void write(QSaveFile& file, const void* data, qint64 size) {
    if (!file.open(QIODevice::WriteOnly))
        fail(QStringLiteral("Не удалось создать файл"), file.fileName(), file.errorString());
    if (file.write(static_cast<const char*>(data), size) != size || !file.flush())
        fail(QStringLiteral("Не удалось записать файл"), file.fileName(), file.errorString());
}

void commit(QSaveFile& file) {
    if (!file.commit())
        fail(QStringLiteral("Не удалось записать файл"), file.fileName(), file.errorString());
}

} // namespace

DataFiles::DataFiles(const QString& folder) : m_folder(QDir(folder).absolutePath()) {}

QString DataFiles::profilePath() const {
    return QDir(m_folder).filePath(kProfileFile);
}

QString DataFiles::savePath() const {
    return QDir(m_folder).filePath(kSaveFile);
}

bool DataFiles::load(Store& store) {
    store.SaveMode = 0;
    try {
        const QString listPath = profilePath();
        const QString recordsPath = savePath();
        if (QFile::exists(listPath)) {
            QFile file(listPath);
            if (!file.open(QIODevice::ReadOnly))
                fail(QStringLiteral("Не удалось открыть файл"), listPath, file.errorString());
            if (file.size() != static_cast<qint64>(sizeof(TProfileList)))
                damaged(listPath, QStringLiteral("размер %1 байт вместо 3140").arg(file.size()));
            TProfileList list;
            readExactly(file, &list, sizeof list);
            checkList(list, listPath);
            store.ProfileList = list;
        } else {
            // Diaries without a list cannot be matched to names: keep them aside, start anew.
            moveAside(recordsPath);
            store.startNewList();
            QSaveFile file(listPath);
            write(file, &store.ProfileList, sizeof store.ProfileList);
            commit(file);
        }
        store.CurrentProfile = store.ProfileList.CurrentIndex;

        if (!QFile::exists(recordsPath))
            return false;
        QFile file(recordsPath);
        if (!file.open(QIODevice::ReadOnly))
            fail(QStringLiteral("Не удалось открыть файл"), recordsPath, file.errorString());
        const int count = store.ProfileList.Count;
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

void DataFiles::save(const Store& store) {
    const int count = store.ProfileList.Count;
    QSaveFile records(savePath());
    write(records, store.records(), static_cast<qint64>(sizeof(TProfile)) * count);
    QSaveFile list(profilePath());
    write(list, &store.ProfileList, sizeof store.ProfileList);
    if (m_keepRefusedFiles) {
        moveAside(savePath());
        moveAside(profilePath());
    }
    commit(records);
    commit(list);
    m_keepRefusedFiles = false;
}

} // namespace luneta
