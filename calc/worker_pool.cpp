#include "calc/worker_pool.h"

#include <algorithm>
#include <optional>

WorkerPool::WorkerPool(unsigned limit) : limit_(std::max(1u, limit)) {}

WorkerPool::~WorkerPool()
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        ending_ = true;
    }
    taskReady_.notify_all();
    for (std::thread& worker : workers_)
        worker.join();
}

void WorkerPool::Submit(Task task)
{
    std::unique_lock<std::mutex> lock(mutex_);
    tasks_.push_back(std::move(task));
    ++unfinished_;
    // A worker for each task that no idle one will take, up to the limit.
    if (tasks_.size() > idle_ && workers_.size() < limit_)
        workers_.emplace_back([this] { Work(); });
    lock.unlock();
    taskReady_.notify_one();
}

void WorkerPool::Wait()
{
    std::unique_lock<std::mutex> lock(mutex_);
    allDone_.wait(lock, [this] { return unfinished_ == 0; });
    if (failure_) {
        std::exception_ptr failure = failure_;
        failure_ = nullptr;
        std::rethrow_exception(failure);
    }
}

void WorkerPool::Fail(std::exception_ptr failure)
{
    std::lock_guard<std::mutex> lock(mutex_);
    if (!failure_)
        failure_ = failure;
}

void WorkerPool::Work()
{
    // A worker without a context (no memory for its pages) still takes its
    // share of the tasks, and ends each at once: Wait reports the failure.
    std::optional<PageRunner> runner;
    try {
        runner.emplace();
    } catch (...) {
        Fail(std::current_exception());
    }
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        ++idle_;
        taskReady_.wait(lock, [this] { return ending_ || !tasks_.empty(); });
        --idle_;
        if (tasks_.empty())
            return;
        Task task = std::move(tasks_.front());
        tasks_.pop_front();
        lock.unlock();
        if (runner) {
            try {
                task(*runner);
            } catch (...) {
                Fail(std::current_exception());
            }
        }
        lock.lock();
        if (--unfinished_ == 0)
            allDone_.notify_all();
    }
}
