#include "backup/BackupArchive.h"

#include "platform/Errors.h"

#include <QRandomGenerator>
#include <functional>
#include <gtest/gtest.h>

using namespace luneta;

namespace {

const QDateTime kMade(QDate(2007, 11, 28), QTime(8, 0));

// Bytes that do not compress, so that an encrypted file spans several parts of its stream.
QByteArray noise(qsizetype size, quint32 seed) {
    QByteArray bytes(size, '\0');
    QRandomGenerator random(seed);
    for (char& b : bytes)
        b = static_cast<char>(random.generate());
    return bytes;
}

DataSet sample() {
    return DataSet{noise(3140, 1), noise(300000, 2), noise(9000, 3)};
}

QByteArray pack(const QString& password) {
    return packBackup(sample(), password, kMade, KeyCost::least());
}

QString refusal(const QByteArray& file, const QString& password) {
    try {
        unpackBackup(file, password);
    } catch (const InOutError& error) {
        return error.message();
    }
    return QStringLiteral("(read)");
}

void expectSame(const DataSet& a, const DataSet& b) {
    EXPECT_EQ(a.profileList, b.profileList);
    EXPECT_EQ(a.records, b.records);
    EXPECT_EQ(a.notes, b.notes);
}

} // namespace

TEST(BackupArchive, WithoutAPasswordItIsAPlainZipOfTheThreeFiles) {
    const QByteArray file = pack({});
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
    const qsizetype header = 65;
    const qsizetype part = 64 * 1024 + 17;
    const auto changed = [](QByteArray bytes, qsizetype at, char by) {
        bytes[at] = static_cast<char>(bytes[at] ^ by);
        return bytes;
    };
    QByteArray renamed = zip;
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
        {"wrong password", locked, QStringLiteral("неверный"), QStringLiteral("неверный пароль")},
        {"no password", locked, {}, QStringLiteral("файл защищён паролем, а пароль не введён")},
        {"cut inside the header", locked.left(40), QStringLiteral("верный"), damaged},
        {"cut inside a part", locked.left(header + 17 + part + 100), QStringLiteral("верный"),
         damaged},
        {"cut where a part ends", locked.left(header + 17 + 2 * part), QStringLiteral("верный"),
         damaged},
        {"more after the last part", locked + "x", QStringLiteral("верный"), damaged},
        {"a changed byte in the data", changed(locked, header + 17 + part + 5, 1),
         QStringLiteral("верный"), damaged},
        {"a changed limit in the header", changed(locked, 9, 2), QStringLiteral("верный"),
         QStringLiteral("неверный пароль")},
        {"too costly a key", costly, QStringLiteral("верный"), damaged},
        {"a newer version", changed(locked, 8, 2), QStringLiteral("верный"),
         QStringLiteral("файл записан более новой версией программы")},
        {"a cut zip", zip.left(zip.size() / 2), {}, damaged},
        {"a changed byte in a zip", changed(zip, zip.size() / 3, 0x55), {}, damaged},
        {"a zip of other files", renamed, {}, foreign},
        {"a text file", QByteArray("Дата;Температура\n"), {}, foreign},
        {"an empty file", QByteArray(), {}, foreign},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(refusal(c.file, c.password), c.refusal);
    }
}
