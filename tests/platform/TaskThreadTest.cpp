/*
 * Checks TaskThread, which runs callables one after another on a thread of its own. post queues a
 * callable and returns a future; run waits and hands back the value or the exception.
 */
#include "platform/TaskThread.h"

#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <vector>

using namespace luneta;

TEST(TaskThread, RunsTasksInTheirOrderOnItsOwnThread) {
    std::vector<int> done;
    std::thread::id ranOn;
    {
        TaskThread thread;
        std::future<int> first = thread.post([&] {
            ranOn = std::this_thread::get_id();
            done.push_back(1);
            return 1;
        });
        thread.post([&] { done.push_back(2); });
        // A task that waits for another task of the same thread runs it at once.
        EXPECT_EQ(thread.run([&] { return thread.run([&] { return done.size(); }); }), 2u);
        EXPECT_EQ(first.get(), 1);
        EXPECT_NE(ranOn, std::this_thread::get_id());
        thread.post([&] { done.push_back(3); });
    }
    // Task 3 was posted just before the object went out of scope.
    EXPECT_EQ(done, (std::vector<int>{1, 2, 3})) << "what was queued ran before the thread ended";
}

TEST(TaskThread, ATasksFailureReachesItsCaller) {
    TaskThread thread;
    EXPECT_THROW(thread.run([]() -> int { throw std::runtime_error("refused"); }),
                 std::runtime_error);
    std::future<void> later = thread.post([] { throw std::runtime_error("later"); });
    EXPECT_THROW(later.get(), std::runtime_error);
    EXPECT_EQ(thread.run([] { return std::string("still running"); }), "still running");
}
