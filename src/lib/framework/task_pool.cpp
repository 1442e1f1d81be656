/*
 * Runs queued tasks on a fixed set of threads that wait on one condition variable; the destructor
 * lets them finish the queue before joining.
 */
#include "framework/task_pool.hpp"

#include <algorithm>
#include <cstdio>
#include <exception>

namespace morquil::framework {

TaskPool::TaskPool(std::size_t workers) {
    threads_.reserve(workers);
    // A count of zero still starts one worker.
    for (std::size_t i = 0; i < std::max<std::size_t>(workers, 1); ++i) threads_.emplace_back([this] { work(); });
}

TaskPool::~TaskPool() {
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    ready_.notify_all();
    for (auto& thread : threads_) thread.join();
}

void TaskPool::spawn(Task task) {
    {
        const std::lock_guard lock(mutex_);
        queue_.push_back(std::move(task));
    }
    ready_.notify_one();
}

std::size_t TaskPool::default_worker_count() {
    // Page-file requests and portal calls are short or network-bound: a few threads keep both moving.
    const std::size_t cores = std::thread::hardware_concurrency();
    // hardware_concurrency may be 0: 0 or 2 cores give 4 threads, 32 give 16.
    return std::clamp<std::size_t>(cores, 4, 16);
}

void TaskPool::work() {
    for (;;) {
        Task task;
        {
            std::unique_lock lock(mutex_);
            ready_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
            // Stopping only ends a worker once the queue is empty, so tasks queued before
            // destruction still run.
            if (queue_.empty()) return;  // stopping and drained
            task = std::move(queue_.front());
            queue_.pop_front();
        }
        // Runs outside the lock; an exception leaving a std::thread would end the program.
        try {
            task();
        } catch (const std::exception& e) {
            std::fprintf(stderr, "morquil: task failed: %s\n", e.what());
        } catch (...) {
            std::fputs("morquil: task failed\n", stderr);
        }
    }
}

}  // namespace morquil::framework
