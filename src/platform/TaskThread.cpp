/*
 * One worker thread takes tasks from a queue guarded by m_mutex and runs them in order. The
 * destructor sets m_ending and joins, and the loop returns only once the queue is empty.
 */
#include "platform/TaskThread.h"

namespace luneta {

TaskThread::TaskThread() : m_thread([this] { loop(); }) {}

TaskThread::~TaskThread() {
    {
        const std::lock_guard lock(m_mutex);
        m_ending = true;
    }
    m_wake.notify_one();
    m_thread.join();
}

void TaskThread::queue(std::function<void()> task) {
    {
        const std::lock_guard lock(m_mutex);
        m_tasks.push_back(std::move(task));
    }
    m_wake.notify_one();
}

void TaskThread::loop() {
    for (;;) {
        std::function<void()> task;
        {
            std::unique_lock lock(m_mutex);
            m_wake.wait(lock, [this] { return m_ending || !m_tasks.empty(); });
            if (m_tasks.empty())
                return;
            task = std::move(m_tasks.front());
            m_tasks.pop_front();
        }
        // Run outside the lock, so a task that queues more work does not deadlock on m_mutex.
        task();
    }
}

} // namespace luneta
