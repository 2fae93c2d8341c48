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
    // The least the reader accepts; for tests.
    static KeyCost least();
};

// The backup file of `data`; encrypted when `password` is not empty. `made` dates the archive's
// entries. Throws InOutError.
QByteArray packBackup(const DataSet& data, const QString& password, const QDateTime& made,
                      KeyCost cost = KeyCost::moderate());

// Whether the bytes start as an encrypted backup file.
bool needsPassword(const QByteArray& file);

// The three files from a backup file, each complete. A foreign, damaged or cut file and a wrong
// password are refused with InOutError saying which.
DataSet unpackBackup(const QByteArray& file, const QString& password);

} // namespace luneta
