#include "platform/OwnerLock.h"

#include "TempFolder.h"

#include <gtest/gtest.h>
#include <memory>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

using namespace luneta;
using namespace luneta::test;

#ifdef Q_OS_UNIX
namespace {

// A copy that takes its lock with a delay: it has opened the lock file and not yet locked it.
int openedNotLocked(const QString& path) {
    return ::open(QFile::encodeName(path).constData(), O_RDWR | O_CLOEXEC);
}

bool locks(int fd) {
    return ::flock(fd, LOCK_EX | LOCK_NB) == 0;
}

constexpr int kNotAnotherUser = 100;

// What take() gives in a child process for which `path` is another user's file it may only
// read: a user other than root when the tests run as root, where permissions do not bite.
int takenAsAnotherUser(const QString& path) {
    const pid_t child = ::fork();
    if (child == 0) {
        if (::geteuid() == 0 && ::setuid(65534) != 0)
            ::_exit(kNotAnotherUser);
        const QByteArray name = QFile::encodeName(path);
        if (::access(name.constData(), W_OK) == 0 || ::access(name.constData(), R_OK) != 0)
            ::_exit(kNotAnotherUser);
        OwnerLock lock(path);
        ::_exit(static_cast<int>(lock.take()));
    }
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

} // namespace

TEST(OwnerLock, AnEndingOwnerLeavesNoWayForTwoOwners) {
    TempFolder folder;
    const QString path = folder.file("luneta.lock");
    auto first = std::make_unique<OwnerLock>(path);
    ASSERT_EQ(first->take(), OwnerLock::Outcome::Taken);
    const int late = openedNotLocked(path);
    ASSERT_GE(late, 0);

    first.reset();
    OwnerLock next(path);
    ASSERT_EQ(next.take(), OwnerLock::Outcome::Taken);
    EXPECT_FALSE(locks(late)) << "the late copy locked a file that is no longer the lock";
    ::close(late);
}

TEST(OwnerLock, ALockFileOfAnotherUserStillLocks) {
    // The first user's lock file, readable for the others only, in a folder they all write to.
    TempFolder folder;
    ASSERT_EQ(::chmod(QFile::encodeName(folder.path()).constData(), 0777), 0);
    const QString path = folder.file("luneta.lock");
    const int owner = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT, 0444);
    ASSERT_GE(owner, 0);
    ASSERT_EQ(::fchmod(owner, 0444), 0);

    ASSERT_TRUE(locks(owner));
    const int held = takenAsAnotherUser(path);
    if (held == kNotAnotherUser)
        GTEST_SKIP() << "no user here for whom the file is read-only";
    EXPECT_EQ(held, static_cast<int>(OwnerLock::Outcome::Held)) << "while the first user has it";
    ASSERT_EQ(::flock(owner, LOCK_UN), 0);
    EXPECT_EQ(takenAsAnotherUser(path), static_cast<int>(OwnerLock::Outcome::Taken))
        << "once the first user's copy has ended";
    ::close(owner);
}

TEST(OwnerLock, ALockThatCannotBeTakenSaysWhy) {
    struct Case {
        const char* name;
        const char* path;
        const char* made;
        QString failure;
    };
    const Case cases[] = {
        {"a folder in its place", "luneta.lock", "luneta.lock/x",
         QStringLiteral("на месте файла находится папка")},
        {"a file in the place of its folder", "data/luneta.lock", nullptr,
         QStringLiteral("в пути вместо папки находится файл")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        if (c.made)
            ASSERT_TRUE(QDir(folder.path()).mkpath(c.made));
        else
            folder.write("data", "");
        OwnerLock lock(folder.file(c.path));
        EXPECT_EQ(lock.take(), OwnerLock::Outcome::Failed);
        EXPECT_EQ(lock.failure(), c.failure);
    }
}
#endif
