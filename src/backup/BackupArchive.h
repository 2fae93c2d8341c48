#pragma once

#include "backup/DataSet.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <cstddef>

// A backup file: the three files in a zip archive, which other programs open too; with a
// password, the zip is encrypted (libsodium: a key from the password by Argon2id, the data in
// an XChaCha20-Poly1305 secret stream) behind a header of the program's own.
namespace luneta {

// What the key of a password costs to compute: Argon2id's passes and memory. Kept in the file,
// so that a file is read with the cost it was written with.
struct KeyCost {
    unsigned long long passes;
    std::size_t memory;

    // Libsodium's "moderate" cost (3 passes, 256 MiB, under a second): a file that leaves the
    // computer meets guessing without limit, and the key is computed only once per file.
    static KeyCost moderate();
    // The least there is; for tests.
    static KeyCost least();

    bool operator==(const KeyCost&) const = default;
};

// The backup file of `data`; encrypted when `password` is not empty. `made` dates the archive's
// entries. Throws InOutError.
QByteArray packBackup(const DataSet& data, const QString& password, const QDateTime& made,
                      KeyCost cost = KeyCost::moderate());

// The size of the largest backup file packBackup() can write: the three files each at the
// largest size a backup takes them with, none of them compressible.
qint64 largestBackupFile();

// A backup file she chose, read without trusting it: it may be anything with a fitting name.
class BackupFile {
public:
    // Opens `path`: only a regular file no larger than largestBackupFile(). Throws InOutError
    // whose message says why, as a clause ("это не обычный файл…").
    explicit BackupFile(const QString& path);
    ~BackupFile();
    BackupFile(const BackupFile&) = delete;
    BackupFile& operator=(const BackupFile&) = delete;

    bool needsPassword() const { return m_encrypted; }

    // The three files, each complete. The key is computed only at the cost `accepted`, the one
    // the program writes; the body is read only after that. A foreign, damaged or cut file and
    // a wrong password are refused with InOutError saying which.
    DataSet unpack(const QString& password, KeyCost accepted = KeyCost::moderate()) const;

private:
    QByteArray readAt(qint64 at, qint64 size) const;

    int m_fd = -1;
    qint64 m_size = 0;
    bool m_encrypted = false;
};

} // namespace luneta
