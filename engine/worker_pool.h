// The workers of a run. Each works in a context of its own (Context,
// default-constructible: a PageRunner and its pages, say), made once on the
// worker's own thread and kept on its stack, never in thread_local storage:
// the static MinGW-w64 runtime was seen to crash ending threads whose
// thread_local objects have destructors. A worker starts when a task finds
// none idle, up to the pool's limit, and lives until the pool ends, so a
// run starts each of its workers once.
//
// WorkerPool is ThreadPool where there are threads (KESTROVA_THREADS), and
// InlinePool elsewhere (wasm32-wasi): the same interface, each task run at
// once on the calling thread in the order submitted.
#pragma once

#include <algorithm>
#include <exception>
#include <functional>
#include <optional>
#include <utility>

#if KESTROVA_THREADS
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>
#endif

// One worker, the calling thread.
template <typename Context>
class InlinePool {
public:
    using Task = std::function<void(Context&)>;

    explicit InlinePool(unsigned) {}
    InlinePool(const InlinePool&) = delete;
    InlinePool& operator=(const InlinePool&) = delete;

    // Runs `task` now; the first exception a task throws, Wait rethrows.
    void Submit(Task task)
    {
        try {
            if (!context_)
                context_.emplace();
            task(*context_);
        } catch (...) {
            if (!failure_)
                failure_ = std::current_exception();
        }
    }

    void Wait()
    {
        if (failure_)
            std::rethrow_exception(std::exchange(failure_, nullptr));
    }

private:
    std::optional<Context> context_;
    std::exception_ptr failure_;
};

#if KESTROVA_THREADS

template <typename Context>
class ThreadPool {
public:
    using Task = std::function<void(Context&)>;

    // At most `limit` workers (at least one).
    explicit ThreadPool(unsigned limit) : limit_(std::max(1u, limit)) {}
    // Lets the workers end their tasks, then joins them.
    ~ThreadPool()
    {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            ending_ = true;
        }
        taskReady_.notify_all();
        for (std::thread& worker : workers_)
            worker.join();
    }
    ThreadPool(const ThreadPool&) = delete;
    ThreadPool& operator=(const ThreadPool&) = delete;

    // Queues `task` for the next free worker.
    void Submit(Task task)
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

    // Waits until every task submitted so far has ended, then rethrows the
    // first exception that one of them threw, if any.
    void Wait()
    {
        std::unique_lock<std::mutex> lock(mutex_);
        allDone_.wait(lock, [this] { return unfinished_ == 0; });
        if (failure_)
            std::rethrow_exception(std::exchange(failure_, nullptr));
    }

private:
    void Fail(std::exception_ptr failure)
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (!failure_)
            failure_ = failure;
    }

    void Work()
    {
        // A worker without a context (no memory for its pages) still takes
        // its share of the tasks, and ends each at once: Wait reports the
        // failure.
        std::optional<Context> context;
        try {
            context.emplace();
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
            if (context) {
                try {
                    task(*context);
                } catch (...) {
                    Fail(std::current_exception());
                }
            }
            lock.lock();
            if (--unfinished_ == 0)
                allDone_.notify_all();
        }
    }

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

template <typename Context>
using WorkerPool = ThreadPool<Context>;

#else

template <typename Context>
using WorkerPool = InlinePool<Context>;

#endif
