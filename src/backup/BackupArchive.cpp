/*
 * Builds and reads backup files. zipOf writes a data set's files into a zip held in memory, and
 * packBackup either returns that zip as it is or passes it to encrypt. encrypt derives a key from
 * the password with Argon2id and seals the zip in 64 KiB parts of a secret stream behind a header.
 * BackupFile opens a path, takes only a regular file no larger than largestBackupFile(), and tells
 * encrypted files from plain zips by the magic. unpack checks the header's version and cost before
 * deriving the key, pulls every part, then hands the zip to filesOf, which takes only the three
 * expected entries within their size limits.
 */
#include "backup/BackupArchive.h"

#include "platform/Errors.h"
#include "store/Records.h"

#include <QFile>
#include <QLocale>
#include <QtEndian>
#include <archive.h>
#include <archive_entry.h>
#include <cerrno>
#include <fcntl.h>
#include <memory>
#include <sodium.h>
#include <sys/stat.h>
#include <unistd.h>

namespace luneta {

namespace {

// The header of an encrypted file: magic, version, Argon2id's passes and memory (little-endian),
// its salt, then the secret stream's header. All of it is bound to every part of the stream.
constexpr char kMagic[8] = {'L', 'u', 'n', 'e', 't', 'a', 'B', 'k'};
// The version byte sits right after the magic, at offset 8; unpack reads it from there.
constexpr unsigned char kVersion = 1;
// With libsodium's 16-byte salt and 24-byte stream header, the layout is: passes at 9, memory at
// 17, salt at 25, stream header at 41, so kHeaderSize is 65.
constexpr qsizetype kPassesAt = sizeof kMagic + 1;
constexpr qsizetype kMemoryAt = kPassesAt + 8;
constexpr qsizetype kSaltAt = kMemoryAt + 8;
constexpr qsizetype kStreamHeaderAt = kSaltAt + crypto_pwhash_SALTBYTES;
constexpr qsizetype kHeaderSize =
    kStreamHeaderAt + crypto_secretstream_xchacha20poly1305_HEADERBYTES;
// Each stream part carries at most kChunk plaintext bytes and grows by kTag (17 bytes) when
// sealed; encrypt, unpack and largestBackupFile() all rely on this.
constexpr qsizetype kChunk = 64 * 1024;
constexpr qsizetype kTag = crypto_secretstream_xchacha20poly1305_ABYTES;

// What one file of a backup may weigh: the data files' largest size, and for the notes of 100
// full diaries room for about 1,800 bytes a day. These bound what a file may make the reader
// take, together with the largest file they give.
constexpr qint64 kMaxSizes[] = {sizeof(TProfileList), qint64(sizeof(TProfile)) * kMaxProfiles,
                                qint64(64) << 20};

// Deflate stores what it cannot compress in blocks with a few bytes of their own (zlib's
// deflateBound() counts less than this); an entry's headers in the zip take well under 1 KiB.
constexpr qint64 deflatedAtMost(qint64 size) {
    // For the 64 MiB notes limit: 67108864 + 65536 + 1024 = 67175424 bytes at most inside the zip.
    return size + size / 1024 + 1024;
}

// Sums each file's deflate bound, indexed in the order of kMaxSizes, plus 1024 bytes for the zip's
// closing records.
constexpr qint64 largestZip() {
    qint64 size = 1024;
    for (const qint64 file : kMaxSizes)
        size += deflatedAtMost(file);
    return size;
}

// kForeign is used when the bytes do not have the expected zip shape or entries; kDamaged is used
// when reading or authenticating fails partway.
const QString kForeign = QStringLiteral("это не файл резервной копии программы");
const QString kDamaged = QStringLiteral("файл повреждён или записан не полностью");
// The header's salt and the stream's header are checked only through the key: changed, they
// fail as a wrong password does.
const QString kWrongPassword = QStringLiteral("неверный пароль или файл повреждён");

// sodium_init() returns a non-negative value when the library is ready or was already started, so
// calling this before each use is harmless; only a negative value is a failure.
void ensureSodium() {
    if (sodium_init() < 0)
        throw InOutError(QStringLiteral("Не удалось запустить библиотеку шифрования"));
}

// The key, wiped when it goes.
class Key {
public:
    // The password is hashed as UTF-8 with the given salt and cost into exactly the stream's key
    // size; a non-zero result from crypto_pwhash is reported as lack of memory.
    Key(const QString& password, const unsigned char* salt, KeyCost cost) {
        const QByteArray secret = password.toUtf8();
        if (crypto_pwhash(m_bytes, sizeof m_bytes, secret.constData(),
                          static_cast<unsigned long long>(secret.size()), salt, cost.passes,
                          cost.memory, crypto_pwhash_ALG_ARGON2ID13) != 0)
            throw InOutError(QStringLiteral("Не хватило памяти, чтобы вычислить ключ из пароля"));
    }
    ~Key() { sodium_memzero(m_bytes, sizeof m_bytes); }
    // Copies are deleted so no second array of key bytes can outlive the wipe in the destructor.
    Key(const Key&) = delete;
    Key& operator=(const Key&) = delete;
    const unsigned char* bytes() const { return m_bytes; }

private:
    unsigned char m_bytes[crypto_secretstream_xchacha20poly1305_KEYBYTES];
};

const unsigned char* bytesOf(const QByteArray& a, qsizetype at = 0) {
    return reinterpret_cast<const unsigned char*>(a.constData()) + at;
}
// data() detaches a shared array, so writes through this pointer change only `a`.
unsigned char* bytesOf(QByteArray& a, qsizetype at = 0) {
    return reinterpret_cast<unsigned char*>(a.data()) + at;
}

// Deleters for unique_ptr, so the archive and each entry are freed on every throw path.
struct ArchiveFree {
    void operator()(archive* a) const { archive_write_free(a); }
};
struct ReaderFree {
    void operator()(archive* a) const { archive_read_free(a); }
};
struct EntryFree {
    void operator()(archive_entry* e) const { archive_entry_free(e); }
};

// libarchive's write callback: each block is appended to the QByteArray passed as client data, and
// returning the full length tells libarchive that all of it was taken.
la_ssize_t appendTo(archive*, void* client, const void* buffer, size_t length) {
    static_cast<QByteArray*>(client)->append(static_cast<const char*>(buffer),
                                             static_cast<qsizetype>(length));
    return static_cast<la_ssize_t>(length);
}

// `fail` throws with libarchive's error string, so each setup step either succeeds or leaves the
// function before the next one runs.
QByteArray zipOf(const DataSet& data, const QDateTime& made) {
    const std::unique_ptr<archive, ArchiveFree> zip(archive_write_new());
    QByteArray bytes;
    archive* a = zip.get();
    const auto fail = [&] {
        throw InOutError(QStringLiteral("Не удалось собрать архив: %1")
                             .arg(QString::fromLocal8Bit(archive_error_string(a))));
    };
    // A block size of 0 keeps libarchive from padding the output to a block size, so the zip ends
    // where its records end.
    if (archive_write_set_format_zip(a) != ARCHIVE_OK ||
        archive_write_zip_set_compression_deflate(a) != ARCHIVE_OK ||
        archive_write_set_bytes_per_block(a, 0) != ARCHIVE_OK ||
        archive_write_open(a, &bytes, nullptr, appendTo, nullptr) != ARCHIVE_OK)
        fail();
    // One entry per name in DataSet::fileNames(), with the content taken from data.file(i) at the
    // same index.
    for (int i = 0; i < DataSet::fileNames().size(); ++i) {
        const std::unique_ptr<archive_entry, EntryFree> entry(archive_entry_new());
        const QByteArray& content = data.file(i);
        archive_entry_set_pathname(entry.get(), DataSet::fileNames()[i].toUtf8().constData());
        archive_entry_set_filetype(entry.get(), AE_IFREG);
        archive_entry_set_perm(entry.get(), 0644);
        archive_entry_set_size(entry.get(), content.size());
        archive_entry_set_mtime(entry.get(), made.toSecsSinceEpoch(), 0);
        // archive_write_data returns the count it wrote, so any short write fails like an error
        // does.
        if (archive_write_header(a, entry.get()) != ARCHIVE_OK ||
            archive_write_data(a, content.constData(), size_t(content.size())) != content.size())
            fail();
    }
    // Closing writes the zip's central directory; `bytes` is complete only after this call.
    if (archive_write_close(a) != ARCHIVE_OK)
        fail();
    return bytes;
}

// Reads the zip from memory and returns a DataSet only when each expected name occurs exactly once
// as a regular file within its size limit; anything else throws.
DataSet filesOf(const QByteArray& zipBytes) {
    const std::unique_ptr<archive, ReaderFree> zip(archive_read_new());
    archive* a = zip.get();
    archive_read_support_format_zip(a);
    if (archive_read_open_memory(a, zipBytes.constData(), size_t(zipBytes.size())) != ARCHIVE_OK)
        throw InOutError(kForeign);
    DataSet data;
    // One flag per file name; an unknown name (index -1), a repeated name or a non-regular entry
    // rejects the whole archive as foreign.
    bool found[3] = {false, false, false};
    archive_entry* entry = nullptr;
    int rc = ARCHIVE_OK;
    while ((rc = archive_read_next_header(a, &entry)) == ARCHIVE_OK) {
        const int index = static_cast<int>(
            DataSet::fileNames().indexOf(QString::fromUtf8(archive_entry_pathname(entry))));
        if (index < 0 || found[index] || archive_entry_filetype(entry) != AE_IFREG)
            throw InOutError(kForeign);
        found[index] = true;
        // A declared size over the limit is refused before reading; kMaxSizes follows the order of
        // DataSet::fileNames().
        if (archive_entry_size_is_set(entry) && archive_entry_size(entry) > kMaxSizes[index])
            throw InOutError(kForeign);
        QByteArray& content = data.file(index);
        // Replaces what the default DataSet held, so an entry with no data yields an empty file.
        content = QByteArray("", 0);
        if (archive_entry_size_is_set(entry))
            content.reserve(archive_entry_size(entry));
        char buffer[16384];
        la_ssize_t n = 0;
        while ((n = archive_read_data(a, buffer, sizeof buffer)) > 0) {
            // The running total is checked as data arrives, so an entry whose size is missing or
            // understated still cannot grow past its limit when decompressed.
            if (content.size() + n > kMaxSizes[index])
                throw InOutError(kForeign);
            content.append(buffer, n);
        }
        // A negative result means the entry's data could not be read or decompressed.
        if (n < 0)
            throw InOutError(kDamaged);
    }
    // The header loop ends on anything other than ARCHIVE_OK; only ARCHIVE_EOF means the whole
    // archive was read.
    if (rc != ARCHIVE_EOF)
        throw InOutError(kDamaged);
    if (!found[0] || !found[1] || !found[2])
        throw InOutError(kForeign);
    return data;
}

// Writes the header, derives the key from a fresh salt, and seals the zip as an empty first part
// followed by the data parts; the whole header is the additional data of every part.
QByteArray encrypt(const QByteArray& plain, const QString& password, KeyCost cost) {
    QByteArray out(kHeaderSize, '\0');
    std::copy(std::begin(kMagic), std::end(kMagic), out.begin());
    out[sizeof kMagic] = char(kVersion);
    qToLittleEndian<quint64>(cost.passes, bytesOf(out, kPassesAt));
    qToLittleEndian<quint64>(cost.memory, bytesOf(out, kMemoryAt));
    // A new random salt per file gives a different key for the same password each time.
    randombytes_buf(bytesOf(out, kSaltAt), crypto_pwhash_SALTBYTES);
    const Key key(password, bytesOf(out, kSaltAt), cost);
    crypto_secretstream_xchacha20poly1305_state state;
    // init_push fills the stream header inside `out`, so it becomes part of the file's header.
    crypto_secretstream_xchacha20poly1305_init_push(&state, bytesOf(out, kStreamHeaderAt),
                                                    key.bytes());
    // Copied after the stream header is written so the copy covers all kHeaderSize bytes; it is a
    // separate array because push resizes `out`, which may move its data.
    const QByteArray header = out.left(kHeaderSize);
    // Grows `out` by length + kTag and seals plain[at, at + length) into the new tail with the
    // given tag.
    const auto push = [&](qsizetype at, qsizetype length, unsigned char tag) {
        const qsizetype start = out.size();
        out.resize(start + length + kTag);
        crypto_secretstream_xchacha20poly1305_push(
            &state, bytesOf(out, start), nullptr, bytesOf(plain, at),
            static_cast<unsigned long long>(length), bytesOf(header), kHeaderSize, tag);
    };
    // An empty first part: a wrong password fails on it, told apart from a damaged file.
    push(0, 0, crypto_secretstream_xchacha20poly1305_TAG_MESSAGE);
    qsizetype at = 0;
    // The do-while runs at least once, so an empty zip still gets a FINAL part. For 150000 bytes
    // the parts hold 65536, 65536 and 18928 bytes, and only the last is FINAL; for exactly 131072
    // bytes there are two parts and no empty trailing one.
    do {
        const qsizetype length = std::min(kChunk, plain.size() - at);
        const bool last = at + length == plain.size();
        push(at, length,
             last ? crypto_secretstream_xchacha20poly1305_TAG_FINAL
                  : crypto_secretstream_xchacha20poly1305_TAG_MESSAGE);
        at += length;
    } while (at < plain.size());
    return out;
}

} // namespace

KeyCost KeyCost::moderate() {
    return {crypto_pwhash_OPSLIMIT_MODERATE, crypto_pwhash_MEMLIMIT_MODERATE};
}

KeyCost KeyCost::least() {
    return {crypto_pwhash_OPSLIMIT_MIN, crypto_pwhash_MEMLIMIT_MIN};
}

// With an empty password the plain zip is returned, and libsodium is neither started nor used.
QByteArray packBackup(const DataSet& data, const QString& password, const QDateTime& made,
                      KeyCost cost) {
    const QByteArray zip = zipOf(data, made);
    if (password.isEmpty())
        return zip;
    ensureSodium();
    return encrypt(zip, password, cost);
}

// Header, the empty first part's tag, the zip, and one tag per part. zip / kChunk + 1 counts one
// part too many when the zip is an exact multiple of kChunk, which only raises the limit. For a
// 100000-byte zip: 65 + 17 + 100000 + 2 × 17.
qint64 largestBackupFile() {
    const qint64 zip = largestZip();
    return kHeaderSize + kTag + zip + (zip / kChunk + 1) * kTag;
}

namespace {

// Bytes in mebibytes with one decimal, formatted by the Russian locale (decimal comma).
QString megabytes(qint64 bytes) {
    return QStringLiteral("%1 МБ").arg(
        QLocale(QLocale::Russian).toString(bytes / 1048576.0, 'f', 1));
}

} // namespace

// Checks, in order, that the path opens, is not a folder, is a regular file and is within the size
// limit; then it reads the magic.
BackupFile::BackupFile(const QString& path) {
    // Without waiting: a pipe or a device opened for reading may block until a writer comes.
    m_fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (m_fd < 0)
        throw InOutError(systemErrorText(errno));
    // A constructor that throws never runs the destructor, so the descriptor is closed here before
    // the error is rethrown.
    try {
        struct stat st {};
        if (::fstat(m_fd, &st) != 0)
            throw InOutError(systemErrorText(errno));
        if (S_ISDIR(st.st_mode))
            throw InOutError(QStringLiteral("это папка, а не файл"));
        if (!S_ISREG(st.st_mode))
            throw InOutError(QStringLiteral("это не обычный файл, а канал или устройство"));
        m_size = st.st_size;
        // The size limit is applied before any byte is read.
        if (m_size > largestBackupFile())
            throw InOutError(
                QStringLiteral("файл на %1 больше самой большой резервной копии, "
                               "какую записывает программа (%2)")
                    .arg(megabytes(m_size - largestBackupFile()), megabytes(largestBackupFile())));
        // A file shorter than the magic simply reads back fewer bytes and counts as unencrypted.
        m_encrypted = readAt(0, sizeof kMagic).startsWith(QByteArrayView(kMagic, sizeof kMagic));
    } catch (const InOutError&) {
        ::close(m_fd);
        throw;
    }
}

BackupFile::~BackupFile() {
    ::close(m_fd);
}

// At most `size` bytes from `at`: fewer only where the file ends.
QByteArray BackupFile::readAt(qint64 at, qint64 size) const {
    // The length is clamped to what lies between `at` and m_size, and to 0 when `at` is at or past
    // the end.
    QByteArray bytes(static_cast<qsizetype>(std::max<qint64>(0, std::min(size, m_size - at))),
                     Qt::Uninitialized);
    // pread may return fewer bytes than asked; the loop continues from `done`, retries after
    // EINTR, and stops at end of file.
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::pread(m_fd, bytes.data() + done, size_t(bytes.size() - done),
                                  static_cast<off_t>(at + done));
        if (n > 0)
            done += n;
        else if (n == 0)
            break;
        else if (errno != EINTR)
            throw InOutError(systemErrorText(errno));
    }
    // Keeps only what was read, so a file that shrank after fstat yields a shorter array.
    bytes.truncate(done);
    return bytes;
}

// Plain files must start with "PK", the zip signature. Encrypted files go through header checks,
// key derivation and a pull of every part before filesOf sees the plaintext.
DataSet BackupFile::unpack(const QString& password, KeyCost accepted) const {
    if (!m_encrypted) {
        const QByteArray file = readAt(0, m_size);
        if (!file.startsWith("PK"))
            throw InOutError(kForeign);
        return filesOf(file);
    }
    if (password.isEmpty())
        throw InOutError(QStringLiteral("файл защищён паролем, а пароль не введён"));
    ensureSodium();
    const QByteArray header = readAt(0, kHeaderSize);
    // The header is read before this check because readAt clamps to the file; the file must hold
    // the header plus the empty first part.
    if (m_size < kHeaderSize + kTag)
        throw InOutError(kDamaged);
    const unsigned char version = static_cast<unsigned char>(header[sizeof kMagic]);
    // A newer version gets its own message; any lower version, including 0, is treated as damage.
    if (version > kVersion)
        throw InOutError(QStringLiteral("файл записан более новой версией программы"));
    if (version != kVersion)
        throw InOutError(kDamaged);
    const KeyCost cost{
        qFromLittleEndian<quint64>(bytesOf(header, kPassesAt)),
        static_cast<std::size_t>(qFromLittleEndian<quint64>(bytesOf(header, kMemoryAt)))};
    // The program writes one cost only: any other is damage, and refused before any memory is
    // taken for it.
    if (!(cost == accepted))
        throw InOutError(kDamaged);
    const Key key(password, bytesOf(header, kSaltAt), cost);
    crypto_secretstream_xchacha20poly1305_state state;
    // The stream header is not authenticated here; a changed one shows up as a failed first pull.
    if (crypto_secretstream_xchacha20poly1305_init_pull(&state, bytesOf(header, kStreamHeaderAt),
                                                        key.bytes()) != 0)
        throw InOutError(kDamaged);
    // The bytes after the header and the empty first part, which is kTag bytes.
    const qint64 body = m_size - kHeaderSize - kTag;
    QByteArray plain;
    // Every part but the empty first one is full but for the last.
    plain.reserve(
        static_cast<qsizetype>(std::max<qint64>(0, body - (body / (kChunk + kTag) + 1) * kTag)));
    unsigned char tag = 0;
    // Reads up to `length` bytes from `at`, refuses a part shorter than a tag, and decrypts it
    // onto the end of `plain`, setting `tag`. The header is the additional data, so any changed
    // header byte fails the pull.
    const auto pull = [&](qint64 at, qint64 length) {
        const QByteArray part = readAt(at, length);
        if (part.size() < kTag)
            return false;
        const qsizetype start = plain.size();
        plain.resize(start + part.size() - kTag);
        return crypto_secretstream_xchacha20poly1305_pull(
                   &state, bytesOf(plain, start), nullptr, &tag, bytesOf(part),
                   static_cast<unsigned long long>(part.size()), bytesOf(header), kHeaderSize) == 0;
    };
    // The empty first part fails only with a wrong key or a changed salt or stream header, so this
    // failure is reported as a wrong password rather than damage.
    if (!pull(kHeaderSize, kTag) || tag != crypto_secretstream_xchacha20poly1305_TAG_MESSAGE)
        throw InOutError(kWrongPassword);
    qint64 at = kHeaderSize + kTag;
    // Each part is at most kChunk + kTag bytes. A leftover shorter than a tag, or a failed pull,
    // means a damaged file.
    do {
        const qint64 length = std::min<qint64>(kChunk + kTag, m_size - at);
        if (length < kTag || !pull(at, length))
            throw InOutError(kDamaged);
        at += length;
        const bool final = tag == crypto_secretstream_xchacha20poly1305_TAG_FINAL;
        // FINAL must arrive exactly at the file's end: FINAL earlier means extra bytes follow it,
        // and the end without FINAL means the file was cut.
        if (final != (at == m_size))
            throw InOutError(kDamaged);
    } while (at < m_size);
    return filesOf(plain);
}

} // namespace luneta
