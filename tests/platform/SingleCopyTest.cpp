#include "platform/SingleCopy.h"

#include "TempFolder.h"

#include <QCoreApplication>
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

    SingleCopy second(folder.path());
    EXPECT_EQ(second.claim(), SingleCopy::Claim::CameForward);
    for (int i = 0; i < 100 && asked.isEmpty(); ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_EQ(asked.size(), 1);

    SingleCopy elsewhere(another.path());
    EXPECT_EQ(elsewhere.claim(), SingleCopy::Claim::Owner) << "another folder is another diary";
}

#ifdef Q_OS_UNIX
TEST(SingleCopy, ACopyThatCannotBeReachedLeavesThisOneReadOnly) {
    // The lock is held by something that does not answer.
    TempFolder folder;
    const int fd =
        ::open(QFile::encodeName(folder.file("luneta.lock")).constData(), O_RDWR | O_CREAT, 0644);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);
    SingleCopy copy(folder.path());
    EXPECT_EQ(copy.claim(), SingleCopy::Claim::ReadOnly);
    ::close(fd);

    // Once it is gone, the next copy owns the folder.
    SingleCopy next(folder.path());
    EXPECT_EQ(next.claim(), SingleCopy::Claim::Owner);
}
#endif
