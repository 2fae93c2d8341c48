/*
 * Packs a three-file data set into a backup, either as a plain zip or encrypted with a password,
 * and reads it back through BackupFile the way a chosen file is read. pack and unpackBackup go
 * through a temporary folder, so the path, the password check and the size limits run as they
 * would for a real file. refusal turns each InOutError into its message, so the cases can compare
 * the exact text shown. KeyCost::least keeps key derivation cheap. The helpers that edit header
 * bytes or zip sizes build damaged files out of valid ones.
 */
#include "backup/BackupArchive.h"

#include "platform/Errors.h"
#include "store/Records.h"

#include "TempFolder.h"

#include <QRandomGenerator>
#include <QtEndian>
#include <functional>
#include <gtest/gtest.h>
#include <sodium.h>
#include <sys/stat.h>

using namespace luneta;
using luneta::test::TempFolder;

namespace {

// A fixed time of making, so two packed files of the same data differ only in what the packer
// chooses for itself, such as salt.
const QDateTime kMade(QDate(2007, 11, 28), QTime(8, 0));

// Bytes that do not compress, so that an encrypted file spans several parts of its stream.
QByteArray noise(qsizetype size, quint32 seed) {
    QByteArray bytes(size, '\0');
    // A seeded generator gives the same bytes on every run, so each call to sample() returns equal
    // data that can be compared with what unpacks.
    QRandomGenerator random(seed);
    for (char& b : bytes)
        b = static_cast<char>(random.generate());
    return bytes;
}

DataSet sample() {
    // Sizes 3140, 300000 and 9000 for the profile list, the records and the notes. 300000 bytes of
    // noise alone span more than four of the 64*1024+17-byte parts counted below, so the cut cases
    // have several parts to cut into.
    return DataSet{noise(3140, 1), noise(300000, 2), noise(9000, 3)};
}

QByteArray pack(const QString& password) {
    return packBackup(sample(), password, kMade, KeyCost::least());
}

// The file as she would choose it.
DataSet unpackBackup(const QByteArray& bytes, const QString& password) {
    TempFolder dir;
    dir.write(QStringLiteral("копия.lunbak"), bytes);
    // unpack reads with the same least cost the file was packed with; a moderate cost written into
    // the header is refused below.
    return BackupFile(dir.file(QStringLiteral("копия.lunbak"))).unpack(password, KeyCost::least());
}

bool needsPassword(const QByteArray& bytes) {
    TempFolder dir;
    dir.write(QStringLiteral("копия.lunbak"), bytes);
    return BackupFile(dir.file(QStringLiteral("копия.lunbak"))).needsPassword();
}

// Returns the message of the InOutError the read throws, or "(read)" when the read returns
// normally, so a case that wrongly succeeds fails with a readable value. Other exception types
// pass through.
QString refusal(const std::function<void()>& read) {
    try {
        read();
    } catch (const InOutError& error) {
        return error.message();
    }
    return QStringLiteral("(read)");
}

QString refusal(const QByteArray& file, const QString& password) {
    return refusal([&] { unpackBackup(file, password); });
}

// The zip with every entry's size, in its local and its central header, said to be 100 bytes.
QByteArray sizesUnderstated(QByteArray zip) {
    // In a zip, the uncompressed size lies 22 bytes into each local header and 24 bytes into each
    // central header. Each signature found gets 100 written at that offset, and the search goes on
    // 4 bytes past the last match.
    for (const auto& [signature, at] : {std::pair{"PK\x03\x04", 22}, std::pair{"PK\x01\x02", 24}})
        for (qsizetype h = zip.indexOf(signature); h >= 0; h = zip.indexOf(signature, h + 4))
            qToLittleEndian<quint32>(100, zip.data() + h + at);
    return zip;
}

// A cost in the header, as another program might write it.
QByteArray withCost(QByteArray file, KeyCost cost) {
    // Writes the passes as a little-endian 64-bit number at byte 9 and the memory as one at byte
    // 17, the layout the reader takes from the header.
    qToLittleEndian<quint64>(cost.passes, file.data() + 9);
    qToLittleEndian<quint64>(cost.memory, file.data() + 17);
    return file;
}

void expectSame(const DataSet& a, const DataSet& b) {
    EXPECT_EQ(a.profileList, b.profileList);
    EXPECT_EQ(a.records, b.records);
    EXPECT_EQ(a.notes, b.notes);
}

} // namespace

TEST(BackupArchive, WithoutAPasswordItIsAPlainZipOfTheThreeFiles) {
    const QByteArray file = pack({});
    // A plain backup starts with the zip local-header signature, and the three file names are
    // stored readable.
    EXPECT_TRUE(file.startsWith("PK\x03\x04"));
    EXPECT_FALSE(needsPassword(file));
    for (const char* name : {"profile.dat", "save.dat", "luneta.db"})
        EXPECT_TRUE(file.contains(name)) << name;
    expectSame(unpackBackup(file, {}), sample());
    // A password given for a file that has none does no harm.
    expectSame(unpackBackup(file, QStringLiteral("лишний")), sample());
}

TEST(BackupArchive, WithAPasswordNothingOfTheDataShowsAndItComesBackWithThePassword) {
    const QByteArray file = pack(QStringLiteral("пароль 1"));
    EXPECT_TRUE(needsPassword(file));
    // No zip signature, no file name and no slice of the notes appears anywhere in the encrypted
    // bytes.
    EXPECT_FALSE(file.contains("PK\x03\x04"));
    EXPECT_FALSE(file.contains("save.dat"));
    EXPECT_FALSE(file.contains(sample().notes.left(32)));
    expectSame(unpackBackup(file, QStringLiteral("пароль 1")), sample());
    // A second file of the same data and password has its own salt and stream.
    EXPECT_NE(pack(QStringLiteral("пароль 1")).left(200), file.left(200));
}

TEST(BackupArchive, WrongPasswordsAndDamagedCutOrForeignFilesAreRefused) {
    const QByteArray locked = pack(QStringLiteral("верный"));
    const QByteArray zip = pack({});
    // Cut points are counted as the header, 17 more bytes, then whole parts. For example, header +
    // 17 + 2 * part = 65 + 17 + 131106 = 131188 ends exactly after the second part.
    const qsizetype header = 65;
    const qsizetype part = 64 * 1024 + 17;
    // Flips the bits of by in one byte of a copy; the argument is passed by value and stays
    // unchanged.
    const auto changed = [](QByteArray bytes, qsizetype at, char by) {
        bytes[at] = static_cast<char>(bytes[at] ^ by);
        return bytes;
    };
    QByteArray renamed = zip;
    // Renaming an entry keeps the zip valid, so it is refused as foreign rather than as damaged.
    renamed.replace("save.dat", "save.dot");
    QByteArray costly = locked;
    // Memory beyond what the reader accepts: refused before any is taken.
    costly[17 + 7] = '\x7f';

    const QString damaged = QStringLiteral("файл повреждён или записан не полностью");
    const QString foreign = QStringLiteral("это не файл резервной копии программы");
    const struct {
        const char* what;
        QByteArray file;
        QString password;
        QString refusal;
    } cases[] = {
        {"wrong password", locked, QStringLiteral("неверный"),
         QStringLiteral("неверный пароль или файл повреждён")},
        {"no password", locked, {}, QStringLiteral("файл защищён паролем, а пароль не введён")},
        {"cut inside the header", locked.left(40), QStringLiteral("верный"), damaged},
        {"cut inside a part", locked.left(header + 17 + part + 100), QStringLiteral("верный"),
         damaged},
        {"cut where a part ends", locked.left(header + 17 + 2 * part), QStringLiteral("верный"),
         damaged},
        {"more after the last part", locked + "x", QStringLiteral("верный"), damaged},
        {"a changed byte in the data", changed(locked, header + 17 + part + 5, 1),
         QStringLiteral("верный"), damaged},
        {"a changed limit in the header", changed(locked, 9, 2), QStringLiteral("верный"), damaged},
        {"a changed salt", changed(locked, 30, 4), QStringLiteral("верный"),
         QStringLiteral("неверный пароль или файл повреждён")},
        {"too costly a key", costly, QStringLiteral("верный"), damaged},
        {"the highest cost libsodium calls sensible",
         withCost(locked, {crypto_pwhash_OPSLIMIT_SENSITIVE, crypto_pwhash_MEMLIMIT_SENSITIVE}),
         QStringLiteral("верный"), damaged},
        {"a cost the program does not write", withCost(locked, KeyCost::moderate()),
         QStringLiteral("верный"), damaged},
        {"a newer version", changed(locked, 8, 2), QStringLiteral("верный"),
         QStringLiteral("файл записан более новой версией программы")},
        {"an older version", changed(locked, 8, 1), QStringLiteral("верный"), damaged},
        {"a cut zip", zip.left(zip.size() / 2), {}, damaged},
        {"a changed byte in a zip", changed(zip, zip.size() / 3, 0x55), {}, damaged},
        {"a zip of other files", renamed, {}, foreign},
        {"a text file", QByteArray("Дата;Температура\n"), {}, foreign},
        {"an empty file", QByteArray(), {}, foreign},
    };
    // A wrong password and a changed salt get the same message. Flipping bit 1 of byte 8 reads as
    // a newer version and gets its own message, while flipping bit 0, a changed limit, libsodium's
    // sensitive cost and a moderate cost all count as damage.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(refusal(c.file, c.password), c.refusal);
    }
}

TEST(BackupArchive, OnlyARegularFileNoLargerThanAnyBackupIsOpened) {
    TempFolder dir;
    // A named pipe, a folder, a missing name, a file over the limit and a file exactly at it: each
    // is given to BackupFile as a chosen path.
    ASSERT_EQ(::mkfifo(QFile::encodeName(dir.file("труба.zip")).constData(), 0600), 0);
    ASSERT_TRUE(QDir(dir.path()).mkdir("папка.zip"));
    dir.write("большой.zip", "PK");
    // Sparse: the size is there without the bytes.
    ASSERT_TRUE(QFile::resize(dir.file("большой.zip"), largestBackupFile() + 3 * 1048576 + 524288));
    dir.write("впритык.zip", "PK");
    // Exactly at the limit, the file is opened. Since it holds only "PK" followed by zeros from
    // the resize, it then fails as no backup.
    ASSERT_TRUE(QFile::resize(dir.file("впритык.zip"), largestBackupFile()));

    const struct {
        const char* name;
        QString refusal;
    } cases[] = {
        // Opened for reading, a pipe waits for a writer that never comes.
        {"труба.zip", QStringLiteral("это не обычный файл, а канал или устройство")},
        {"папка.zip", QStringLiteral("это папка, а не файл")},
        {"нет такого.zip", QStringLiteral("файл или папка не найдены")},
        {"большой.zip",
         QStringLiteral("файл на 3,5 МБ больше самой большой резервной копии, какую записывает "
                        "программа (78,3 МБ)")},
        // Opened, and then found to be no backup.
        {"впритык.zip", QStringLiteral("это не файл резервной копии программы")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(refusal([&] { BackupFile(dir.file(c.name)).unpack({}); }), c.refusal);
    }
}

TEST(BackupArchive, TheLargestDataAnyBackupHoldsFitsAndMoreIsRefusedUnpacked) {
    const auto incompressible = [](qint64 size) {
        QByteArray bytes(static_cast<qsizetype>(size), Qt::Uninitialized);
        // Fills the buffer with random 32-bit words so that the data does not compress.
        QRandomGenerator(7).fillRange(reinterpret_cast<quint32*>(bytes.data()), size / 4);
        return bytes;
    };
    // The largest data: a whole profile list, kMaxProfiles profiles and 64 MiB of notes. The
    // packed file must still fit within largestBackupFile.
    const DataSet largest{incompressible(sizeof(TProfileList)),
                          incompressible(qint64(sizeof(TProfile)) * kMaxProfiles),
                          incompressible(qint64(64) << 20)};
    const QByteArray file = packBackup(largest, QStringLiteral("пароль"), kMade, KeyCost::least());
    EXPECT_LE(file.size(), largestBackupFile());
    expectSame(unpackBackup(file, QStringLiteral("пароль")), largest);

    // Zeros compress to almost nothing: each entry is refused at its own limit; one whose size
    // the archive understates is inflated no further than that, and found damaged.
    const QString foreign = QStringLiteral("это не файл резервной копии программы");
    const QString damaged = QStringLiteral("файл повреждён или записан не полностью");
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        // Zeros within each limit, among them 148488 bytes of save.dat, the size the damaged-copy
        // message in the window tests gives for one profile.
        DataSet bomb{QByteArray(3140, '\0'), QByteArray(148488, '\0'), QByteArray(4096, '\0')};
        // Entry i alone is made one byte over its limit: the matching size of the largest data, or
        // 64 MiB for the notes.
        bomb.file(i) =
            QByteArray(i == 2 ? (qint64(64) << 20) + 1 : largest.file(i).size() + 1, '\0');
        // Packed without a password and at the default cost. The zeros compress the whole zip
        // below 200000 bytes.
        const QByteArray zip = packBackup(bomb, {}, kMade);
        EXPECT_LT(zip.size(), 200000);
        EXPECT_EQ(refusal(zip, {}), foreign);
        EXPECT_EQ(refusal(sizesUnderstated(zip), {}), damaged);
    }
}
