#include "platform/SingleCopy.h"

#include "TempFolder.h"

#include <QFile>
#include <QSignalSpy>
#include <gtest/gtest.h>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#endif

using namespace luneta;
using namespace luneta::test;

TEST(SingleCopy, ASecondCopyOnTheSameFolderBringsTheFirstForward) {
    TempFolder folder, another;
    SingleCopy first(folder.path());
    ASSERT_EQ(first.claim(), SingleCopy::Claim::Owner);
    QSignalSpy asked(&first, &SingleCopy::comeForwardAsked);

    // The second copy waits for the answer in an event loop, in which the first one answers.
    EXPECT_EQ(SingleCopy(folder.path()).claim(), SingleCopy::Claim::CameForward);
    EXPECT_EQ(asked.size(), 1);
    EXPECT_EQ(SingleCopy(folder.path()).claim(), SingleCopy::Claim::CameForward) << "and again";
    EXPECT_EQ(asked.size(), 2);

    SingleCopy elsewhere(another.path());
    EXPECT_EQ(elsewhere.claim(), SingleCopy::Claim::Owner) << "another folder is another diary";
}

#ifdef Q_OS_UNIX
TEST(SingleCopy, ACopyThatCannotBeReachedLeavesThisOneReadOnly) {
    // The lock is held by something that keeps no call file, then by something that has one and
    // does not answer.
    TempFolder folder;
    const int fd =
        ::open(QFile::encodeName(folder.file("luneta.lock")).constData(), O_RDWR | O_CREAT, 0644);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);
    SingleCopy copy(folder.path(), 0);
    EXPECT_EQ(copy.claim(), SingleCopy::Claim::ReadOnly);
    EXPECT_EQ(copy.readOnlyReason(), SingleCopy::alreadyOpenText());

    QFile call(copy.callPath());
    ASSERT_TRUE(call.open(QIODevice::WriteOnly | QIODevice::Truncate));
    call.close();
    EXPECT_EQ(SingleCopy(folder.path(), 0).claim(), SingleCopy::Claim::ReadOnly);
    EXPECT_GT(call.size(), 0) << "the request is left unanswered";
    ::close(fd);

    // Once it is gone, the next copy owns the folder and takes no old request for its own.
    SingleCopy next(folder.path());
    QSignalSpy asked(&next, &SingleCopy::comeForwardAsked);
    EXPECT_EQ(next.claim(), SingleCopy::Claim::Owner);
    EXPECT_EQ(call.size(), 0);
    EXPECT_TRUE(asked.isEmpty());
}

TEST(SingleCopy, AFolderItCannotLockInIsOpenedReadOnlyWithTheReason) {
    // As on a read-only disk, where the lock file can be neither made nor opened for writing.
    TempFolder folder;
    ASSERT_TRUE(QDir(folder.path()).mkpath("luneta.lock/x"));
    SingleCopy copy(folder.path(), 0);
    EXPECT_EQ(copy.claim(), SingleCopy::Claim::ReadOnly);
    EXPECT_EQ(copy.readOnlyReason(),
              QStringLiteral("Программа открыта только для просмотра: не удалось занять файл "
                             "блокировки «%1»: на месте файла находится папка.")
                  .arg(QDir::toNativeSeparators(folder.file("luneta.lock"))));
}
#endif
