#pragma once

// A fixed set of worker threads running detached tasks, several at once.

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace morquil::framework {

class TaskPool {
public:
    using Task = std::function<void()>;

    explicit TaskPool(std::size_t workers);
    ~TaskPool();
    TaskPool(const TaskPool&) = delete;
    TaskPool& operator=(const TaskPool&) = delete;

    // Never blocks the caller; the task runs on some worker, whose exceptions it must catch itself.
    void spawn(Task task);

    [[nodiscard]] std::size_t worker_count() const noexcept { return threads_.size(); }

    static std::size_t default_worker_count();

private:
    void work();

    std::mutex mutex_;
    std::condition_variable ready_;
    std::deque<Task> queue_;
    bool stopping_ = false;
    std::vector<std::thread> threads_;
};

}  // namespace morquil::framework
