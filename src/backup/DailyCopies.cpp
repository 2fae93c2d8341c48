/*
 * Keeps dated copy folders of the data files in the copies folder under the data folder, named by
 * date, optional time, optional label and optional number. madeOf turns a name into a Made, whose
 * ordering sorts copies by when they were made; copies, copiesToRemove and prune all rely on that
 * order. afterSave makes at most one plain dated copy a day and then prunes. New copies are
 * written under an unfinished name and renamed to a free name only when whole. overview reads only
 * the profile list header and one record field, not the whole set.
 */
#include "backup/DailyCopies.h"

#include "platform/Errors.h"
#include "store/Records.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <algorithm>
#include <cerrno>
#include <cstring>

namespace luneta {

const QString DailyCopies::kFolderName = QStringLiteral("Резервные копии");

namespace {

const QString kDayFormat = QStringLiteral("yyyy-MM-dd");
const QString kTimeFormat = QStringLiteral("HH-mm-ss");
// Counts distinct days, not copies: several copies made on one day take a single place among the
// kept days.
constexpr int kDailyCopies = 14;

QString shown(const QString& path) {
    return QDir::toNativeSeparators(path);
}

// The order copies were made in; copies of one second are told apart by their number.
struct Made {
    BackupCopy copy;
    int number = 0;

    // The number is 0 for an unnumbered name, so "name" sorts before "name (2)" of the same
    // second.
    bool operator<(const Made& other) const {
        return std::tie(copy.date, copy.time, number) <
               std::tie(other.copy.date, other.copy.time, other.number);
    }
};

// A name is a date alone, or a date and time with an optional label (no parentheses, not ending in
// a space) and an optional "(n)" where n is 1 to 9999. For example, "…-28 14-05-00 перед
// восстановлением (2)" gives time 14:05:00, that label and number 2. A name that does not match
// yields a default Made with an invalid date, which every caller reads as "not a copy".
Made madeOf(const QString& name) {
    static const QRegularExpression pattern(
        QStringLiteral(R"(^(\d{4}-\d{2}-\d{2})(?: (\d{2}-\d{2}-\d{2})(?: ([^()]*[^() ]))?)"
                       R"((?: \(([1-9]\d{0,3})\))?)?$)"));
    const QRegularExpressionMatch match = pattern.match(name);
    if (!match.hasMatch())
        return {};
    Made made{{name, QDate::fromString(match.captured(1), kDayFormat), {}, {}}, 0};
    if (match.hasCaptured(2)) {
        made.copy.time = QTime::fromString(match.captured(2), kTimeFormat);
        // The pattern lets through times such as "25-00-00"; such a name is rejected whole, not
        // kept without a time.
        if (!made.copy.time.isValid())
            return {};
        made.copy.label = match.captured(3);
        made.number = match.captured(4).toInt();
    }
    return made;
}

// Only the program's own files, and at least one of them: a folder that holds anything else
// is not a copy the program may remove.
bool holdsOnlyCopyFiles(const QString& path) {
    // Hidden and system entries are listed too, so no foreign file escapes the check; an empty
    // folder gives false.
    const QFileInfoList entries = QDir(path).entryInfoList(QDir::AllEntries | QDir::Hidden |
                                                           QDir::System | QDir::NoDotAndDotDot);
    return !entries.isEmpty() &&
           std::all_of(entries.begin(), entries.end(), [](const QFileInfo& e) {
               // A symlink is refused even where it points to a file of the right name.
               return e.isFile() && !e.isSymLink() && DataSet::fileNames().contains(e.fileName());
           });
}

// Fills a plain struct from raw bytes at `offset`; a short read counts as failure.
template <typename T> bool readAt(QFile& file, qint64 offset, T& value) {
    return file.seek(offset) &&
           file.read(reinterpret_cast<char*>(&value), sizeof value) == qint64(sizeof value);
}

} // namespace

BackupCopy copyNamed(const QString& name) {
    return madeOf(name).copy;
}

QStringList copiesToRemove(const QStringList& names, QDate today) {
    QList<Made> copies;
    for (const QString& name : names) {
        const Made made = madeOf(name);
        // Copies dated after today are left out here, so they are never counted, kept or removed.
        if (made.copy.date.isValid() && made.copy.date <= today)
            copies << made;
    }
    std::sort(copies.begin(), copies.end());
    QSet<QDate> keptDays;
    // Walks from the latest copy back and stops once 14 distinct dates are held.
    for (auto it = copies.crbegin(); it != copies.crend() && keptDays.size() < kDailyCopies; ++it)
        keptDays.insert(it->copy.date);
    const QDate yearAgo = today.addYears(-1);
    QSet<int> monthsSeen;
    QStringList gone;
    for (const Made& made : copies) {
        const QDate date = made.copy.date;
        // Counted within the year only, so that a second pass keeps what the first one kept.
        const bool firstOfMonth =
            date > yearAgo && !monthsSeen.contains(date.year() * 12 + date.month());
        if (firstOfMonth)
            monthsSeen.insert(date.year() * 12 + date.month());
        if (keptDays.contains(date) || firstOfMonth)
            continue;
        gone << made.copy.name;
    }
    return gone;
}

DailyCopies::DailyCopies(const QString& dataFolder)
    : m_dataFolder(QDir(dataFolder).absolutePath()) {}

QString DailyCopies::folder() const {
    return QDir(m_dataFolder).filePath(kFolderName);
}

std::optional<DetailedError> DailyCopies::afterSave(QDate today) {
    try {
        // A plain folder for today means today's copy is done; pruning is skipped as well.
        if (QFileInfo(QDir(folder()).filePath(today.toString(kDayFormat))).isDir())
            return {};
        removeUnfinished(m_dataFolder);
        // The time is ignored because `withTime` is false; the name is the bare date.
        makeCopy(QDateTime(today, QTime(0, 0)), false);
        prune(today);
        return {};
    } catch (const InOutError& error) {
        // Only the first failure of a day is reported; later ones that day return nothing.
        if (m_toldOfFailure == today)
            return {};
        m_toldOfFailure = today;
        return DetailedError(
            QStringLiteral("Данные сохранены, но резервную копию за сегодня сделать "
                           "не удалось: %1. Программа попробует снова при "
                           "следующем сохранении.")
                .arg(error.message()),
            detailsOf(error));
    }
}

QString DailyCopies::makeCopy(const QDateTime& now, bool withTime) {
    return keepCopy(readCurrentData(m_dataFolder), now, withTime);
}

namespace {

// The copy's name for `now`; a copy with a time takes a number where the name is taken.
QString freeName(const QDir& copies, const QDateTime& now, bool withTime, const QString& label) {
    if (!QDir().mkpath(copies.path()))
        throw InOutError(QStringLiteral("Не удалось создать папку «%1»").arg(shown(copies.path())));
    QString name = now.date().toString(kDayFormat);
    if (withTime) {
        name += QLatin1Char(' ') + now.time().toString(kTimeFormat);
        if (!label.isEmpty())
            name += QLatin1Char(' ') + label;
        const QString first = name;
        // Tries "(2)", "(3)" and so on after the bare timed name until one is free.
        for (int n = 2; copies.exists(name); ++n)
            name = QStringLiteral("%1 (%2)").arg(first).arg(n);
    }
    // Reached for a bare date name that is taken, since only timed names get a number.
    if (copies.exists(name))
        throw InOutError(QStringLiteral("«%1» уже есть").arg(shown(copies.filePath(name))));
    return name;
}

} // namespace

QString DailyCopies::keepCopy(const DataSet& data, const QDateTime& now, bool withTime,
                              const QString& label) {
    const QDir copies(folder());
    const QString name = freeName(copies, now, withTime, label);
    const QString target = copies.filePath(name);
    // Written whole under a name no copy has, so that a copy cut short is never taken for one.
    QTemporaryDir partial = unfinishedFolder(m_dataFolder);
    writeDataSet(data, partial.path());
    if (!QDir().rename(partial.path(), target))
        throw InOutError(QStringLiteral("Не удалось переименовать папку «%1» в «%2»")
                             .arg(shown(partial.path()), shown(target)));
    // Only after a successful rename; when writing or renaming throws, the temporary folder's
    // destructor removes the partial files.
    partial.setAutoRemove(false);
    return name;
}

QString DailyCopies::adopt(const QString& whole, const QDateTime& now, const QString& label) {
    const QDir copies(folder());
    const QString name = freeName(copies, now, true, label);
    // A rename, not a copy: the folder `whole` stops being where it was.
    if (!QDir().rename(whole, copies.filePath(name)))
        throw InOutError(QStringLiteral("Не удалось переименовать папку «%1» в «%2»")
                             .arg(shown(whole), shown(copies.filePath(name))));
    return name;
}

QList<BackupCopy> DailyCopies::copies() const {
    QList<Made> found;
    for (const QString& name : QDir(folder()).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const Made made = madeOf(name);
        if (made.copy.date.isValid())
            found << made;
    }
    // Sorting through reverse iterators leaves the list descending, the latest copy first.
    std::sort(found.rbegin(), found.rend());
    QList<BackupCopy> latestFirst;
    for (const Made& made : found)
        latestFirst << made.copy;
    return latestFirst;
}

DataSet DailyCopies::read(const QString& name) const {
    return readDataSet(QDir(folder()).filePath(name));
}

CopyOverview DailyCopies::overview(const QString& name, const QString& profile) const {
    const QDir copy(QDir(folder()).filePath(name));
    CopyOverview overview;
    overview.empty = !QFileInfo::exists(copy.filePath(DataSet::fileNames()[1]));
    QFile listFile(copy.filePath(DataSet::fileNames()[0]));
    TProfileList list{};
    // The profile list must be exactly one struct long with a count of 1 to kMaxProfiles, or the
    // overview stays unreadable.
    if (!listFile.open(QIODevice::ReadOnly) || listFile.size() != qint64(sizeof list) ||
        !readAt(listFile, 0, list) || list.Count < 1 || list.Count > kMaxProfiles)
        return overview;
    overview.profiles = list.Count;
    overview.readable = true;
    if (overview.empty)
        return overview;
    // Profiles are numbered from 1, while records lie one TProfile after another from offset 0,
    // hence k - 1. When no profile has the name, rows stays -1 while the copy still counts as
    // readable.
    for (int k = 1; k <= list.Count; ++k) {
        if (!list.name(k).isValid() || list.name(k).text() != profile)
            continue;
        QFile records(copy.filePath(DataSet::fileNames()[1]));
        std::int32_t rows = -1;
        if (!records.open(QIODevice::ReadOnly) ||
            !readAt(records, qint64(sizeof(TProfile)) * (k - 1) + offsetof(TProfile, DataCount),
                    rows) ||
            rows < 0 || rows > kMaxRows)
            overview.readable = false;
        else
            overview.rows = rows;
        break;
    }
    return overview;
}

void DailyCopies::prune(QDate today) {
    QDir copies(folder());
    for (const QString& name :
         copiesToRemove(copies.entryList(QDir::Dirs | QDir::NoDotAndDotDot), today)) {
        const QString path = copies.filePath(name);
        if (QFileInfo(path).isSymLink() || !holdsOnlyCopyFiles(path))
            continue;
        // Out of the list in one step, so that a removal cut short never leaves a dated copy
        // with a file missing; what is left under way goes at the next copy.
        QTemporaryDir going = unfinishedFolder(m_dataFolder);
        const QString goingPath = going.path();
        if (!going.remove() || !copies.rename(name, goingPath) ||
            !QDir(goingPath).removeRecursively())
            throw InOutError(
                QStringLiteral("Не удалось удалить старую копию «%1»").arg(shown(path)));
    }
}

} // namespace luneta
