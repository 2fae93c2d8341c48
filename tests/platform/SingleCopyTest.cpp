#include "platform/SingleCopy.h"

#include "TempFolder.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <atomic>
#include <gtest/gtest.h>
#include <thread>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#endif

using namespace luneta;
using namespace luneta::test;

namespace {

// Claims `folder` as a second copy does, in a process of its own: on another thread, while this
// one goes on answering.
SingleCopy::Claim claimBeside(const QString& folder, int answerMs = 2000) {
    std::atomic<bool> done = false;
    SingleCopy::Claim claimed = SingleCopy::Claim::Owner;
    std::thread second([&] {
        SingleCopy copy(folder, answerMs);
        claimed = copy.claim();
        done = true;
    });
    while (!done)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    second.join();
    return claimed;
}

} // namespace

TEST(SingleCopy, ASecondCopyOnTheSameFolderBringsTheFirstForward) {
    TempFolder folder, another;
    SingleCopy first(folder.path());
    ASSERT_EQ(first.claim(), SingleCopy::Claim::Owner);
    QSignalSpy asked(&first, &SingleCopy::comeForwardAsked);

    EXPECT_EQ(claimBeside(folder.path()), SingleCopy::Claim::CameForward);
    EXPECT_EQ(asked.size(), 1);
    EXPECT_EQ(claimBeside(folder.path()), SingleCopy::Claim::CameForward) << "and again";
    EXPECT_EQ(asked.size(), 2);

    SingleCopy elsewhere(another.path());
    EXPECT_EQ(elsewhere.claim(), SingleCopy::Claim::Owner) << "another folder is another diary";
}

TEST(SingleCopy, ACopyThatCannotBeReachedLeavesThisOneReadOnly) {
    TempFolder folder;
    {
        // The copy that has the folder does not answer while it is busy.
        SingleCopy busy(folder.path());
        ASSERT_EQ(busy.claim(), SingleCopy::Claim::Owner);
        EXPECT_EQ(SingleCopy(folder.path(), 0).claim(), SingleCopy::Claim::ReadOnly);
    }
    // Once it is gone, the next copy owns the folder.
    EXPECT_EQ(SingleCopy(folder.path()).claim(), SingleCopy::Claim::Owner);

#ifdef Q_OS_UNIX
    // The lock is held by something that keeps no call file at all.
    const int fd =
        ::open(QFile::encodeName(folder.file("luneta.lock")).constData(), O_RDWR | O_CREAT, 0644);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);
    EXPECT_EQ(SingleCopy(folder.path()).claim(), SingleCopy::Claim::ReadOnly);
    ::close(fd);
#endif
}
