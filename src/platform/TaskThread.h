#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <thread>
#include <type_traits>

namespace luneta {

// A thread of its own that runs the tasks given to it one after another, in the order given.
// For work bound to the thread that began it (a database connection) that should go on beside
// the windows. A task's result or exception reaches its caller through the future.
class TaskThread {
public:
    TaskThread();
    // Runs what is queued, then ends the thread.
    ~TaskThread();
    TaskThread(const TaskThread&) = delete;
    TaskThread& operator=(const TaskThread&) = delete;

    // Queues `task` and returns at once.
    template <typename Task> auto post(Task task) -> std::future<std::invoke_result_t<Task>> {
        using Result = std::invoke_result_t<Task>;
        auto packaged = std::make_shared<std::packaged_task<Result()>>(std::move(task));
        std::future<Result> result = packaged->get_future();
        queue([packaged] { (*packaged)(); });
        return result;
    }

    // Runs `task` after what is queued and waits for it; run from a task, it runs at once.
    template <typename Task> auto run(Task task) -> std::invoke_result_t<Task> {
        if (std::this_thread::get_id() == m_thread.get_id())
            return task();
        return post(std::move(task)).get();
    }

private:
    void queue(std::function<void()> task);
    void loop();

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<std::function<void()>> m_tasks;
    bool m_ending = false;
    // Last: it starts once the queue it reads is there.
    std::thread m_thread;
};

} // namespace luneta
