// The worker threads of a run. Each works in a context of its own (a
// PageRunner on its stack, with its pages). A worker
// starts when a task finds none idle, up to the pool's limit, and lives
// until the pool ends: a run starts each of its workers once.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/page_runner.h"

class WorkerPool {
public:
    using Task = std::function<void(PageRunner&)>;

    // At most `limit` workers (at least one).
    explicit WorkerPool(unsigned limit);
    // Lets the workers end their tasks, then joins them.
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    // Queues `task` for the next free worker.
    void Submit(Task task);

    // Waits until every task submitted so far has ended, then rethrows the
    // first exception that one of them threw, if any.
    void Wait();

private:
    void Work();
    void Fail(std::exception_ptr failure);

    const unsigned limit_;
    std::mutex mutex_;
    std::condition_variable taskReady_;
    std::condition_variable allDone_;
    std::deque<Task> tasks_;
    std::size_t unfinished_ = 0; // queued or running
    unsigned idle_ = 0;
    bool ending_ = false;
    std::exception_ptr failure_;
    std::vector<std::thread> workers_;
};
