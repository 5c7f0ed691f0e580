// Rows in batches, streamed: a reader (the calling thread) cuts the input
// into batches, the workers compute them, each in its worker's context, and
// a writer writes them in input order as soon as each is done. Between them
// at most a few batches wait, so memory stays bounded however long the
// input is.
//
// RunOrdered takes a Batch type (default-constructible; Clear() empties it
// and keeps its memory; Input() is the rows and bytes of input it holds)
// and three functions:
//   bool fill(Batch&)                  the reader: the next batch; false at
//                                      the end of the input
//   void compute(Context&, Batch&)     a worker
//   bool write(Batch&)                 the writer, in input order; false
//                                      stops the run
// Where there are threads (KESTROVA_THREADS), the reader is the calling
// thread, and the workers and the writer have threads of their own;
// elsewhere (wasm32-wasi) the calling thread fills, computes and writes
// each batch in turn, with the same output.
#pragma once

#include <atomic>
#include <cstddef>
#include <exception>
#include <memory>
#include <optional>

#include "engine/worker_pool.h"

#if KESTROVA_THREADS
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>
#endif

// A batch ends after BatchRows rows, or as many as take about BatchSeconds
// to compute, as the batches so far measured it (the first FirstBatchRows),
// so that the workers share the expensive rows of a short input too.
constexpr std::size_t BatchRows = 4096;
constexpr std::size_t FirstBatchRows = 16;
constexpr double BatchSeconds = 0.002;

// The computing time of a row, as the workers last measured it.
class RowCost {
public:
    void Measured(std::size_t rows, double seconds);
    // How many rows the next batch takes.
    std::size_t BatchRowsNow() const;

private:
    std::atomic<double> secondsPerRow_{-1};
};

// The input of a batch, or of the batches read and not yet written.
struct BatchSize {
    std::size_t rows = 0;
    std::size_t bytes = 0;
};

// The most batches, and rows and bytes of their input, read and not yet
// written: one batch more is let in whenever none waits.
struct InFlight {
    std::size_t batches;
    BatchSize input;
};

// All on the calling thread.
template <typename Context, typename Batch, typename Fill, typename Compute, typename Write>
void RunOrderedInline(Fill& fill, Compute& compute, Write& write)
{
    std::optional<Context> context;
    Batch batch;
    for (bool more = true; more;) {
        batch.Clear();
        more = fill(batch);
        if (batch.Input().rows == 0)
            continue;
        if (!context)
            context.emplace();
        compute(*context, batch);
        if (!write(batch))
            return;
    }
}

#if KESTROVA_THREADS

// Things kept for use again, shared by threads: a batch the writer is done
// with, for the reader to fill again.
template <typename Thing>
class FreeList {
public:
    // One kept, or a new one.
    std::unique_ptr<Thing> Take()
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (kept_.empty())
            return std::make_unique<Thing>();
        std::unique_ptr<Thing> thing = std::move(kept_.back());
        kept_.pop_back();
        return thing;
    }
    void Give(std::unique_ptr<Thing> thing)
    {
        std::lock_guard<std::mutex> lock(mutex_);
        kept_.push_back(std::move(thing));
    }

private:
    std::mutex mutex_;
    std::vector<std::unique_ptr<Thing>> kept_;
};

// The batches between the reader, the workers and the writer, in input
// order.
template <typename Batch>
class OrderedBatchQueue {
public:
    explicit OrderedBatchQueue(InFlight limits) : limits_(limits) {}

    // A batch to fill: one the writer is done with, or a new one.
    std::unique_ptr<Batch> Fresh()
    {
        std::unique_ptr<Batch> batch = free_.Take();
        batch->Clear();
        return batch;
    }

    // Waits for room, then queues `batch`; nullptr once the run stops.
    Batch* Push(std::unique_ptr<Batch> batch)
    {
        std::unique_lock<std::mutex> lock(mutex_);
        const BatchSize size = batch->Input();
        changed_.wait(lock, [&] {
            return stopped_ || queued_.empty() ||
                   (queued_.size() < limits_.batches &&
                    input_.rows + size.rows <= limits_.input.rows &&
                    input_.bytes + size.bytes <= limits_.input.bytes);
        });
        if (stopped_)
            return nullptr;
        input_.rows += size.rows;
        input_.bytes += size.bytes;
        queued_.push_back({std::move(batch), size, false, nullptr});
        return queued_.back().batch.get();
    }

    // A worker is done with `batch`, computed or failed.
    void Done(Batch& batch, std::exception_ptr failure)
    {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            for (Queued& q : queued_)
                if (q.batch.get() == &batch) {
                    q.done = true;
                    q.failure = failure;
                }
        }
        changed_.notify_all();
    }

    void EndOfInput()
    {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            ended_ = true;
        }
        changed_.notify_all();
    }

    // The writer: each batch in input order once it is done, to `write`
    // until it returns false, throws or meets a failed batch; then stops the
    // reader, and lets the batches still queued go by. Returns what failed.
    template <typename Write>
    std::exception_ptr WriteInOrder(Write& write)
    {
        std::exception_ptr failure;
        bool stopped = false;
        while (std::optional<Queued> next = Next()) {
            if (!stopped) {
                try {
                    if (next->failure)
                        std::rethrow_exception(next->failure);
                    stopped = !write(*next->batch);
                } catch (...) {
                    failure = std::current_exception();
                    stopped = true;
                }
                if (stopped)
                    Stop();
            }
            free_.Give(std::move(next->batch));
        }
        return failure;
    }

    // Stops the reader: after a fault, a failed write or a failure.
    void Stop()
    {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            stopped_ = true;
        }
        changed_.notify_all();
    }

    bool Stopped()
    {
        std::lock_guard<std::mutex> lock(mutex_);
        return stopped_;
    }

private:
    struct Queued {
        std::unique_ptr<Batch> batch;
        BatchSize input;
        bool done = false;
        std::exception_ptr failure;
    };

    // The next batch in order once it is done; nothing when there are no
    // more.
    std::optional<Queued> Next()
    {
        std::unique_lock<std::mutex> lock(mutex_);
        changed_.wait(lock, [this] {
            return (!queued_.empty() && queued_.front().done) || (ended_ && queued_.empty());
        });
        if (queued_.empty())
            return std::nullopt;
        Queued next = std::move(queued_.front());
        queued_.pop_front();
        input_.rows -= next.input.rows;
        input_.bytes -= next.input.bytes;
        lock.unlock();
        changed_.notify_all();
        return next;
    }

    const InFlight limits_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<Queued> queued_;
    BatchSize input_; // of the batches queued
    FreeList<Batch> free_;
    bool ended_ = false;
    bool stopped_ = false;
};

// The reader on the calling thread, up to `workers` workers, and a writer
// thread.
template <typename Context, typename Batch, typename Fill, typename Compute, typename Write>
void RunOrderedOnThreads(unsigned workers, InFlight limits, Fill& fill, Compute& compute,
                         Write& write)
{
    OrderedBatchQueue<Batch> queue(limits);
    std::exception_ptr failure;
    {
        // A worker's context is made by its first batch: a context that
        // cannot be made (no memory) fails the batch, which then ends too.
        struct Worker {
            std::optional<Context> context;
        };
        ThreadPool<Worker> pool(workers);
        std::thread writer([&] { failure = queue.WriteInOrder(write); });
        // Whatever ends the reading, the writer ends after the last batch.
        struct EndOfReading {
            OrderedBatchQueue<Batch>& queue;
            std::thread& writer;
            ~EndOfReading()
            {
                queue.EndOfInput();
                writer.join();
            }
        } endOfReading{queue, writer};
        for (bool more = true; more && !queue.Stopped();) {
            std::unique_ptr<Batch> batch = queue.Fresh();
            more = fill(*batch);
            if (batch->Input().rows == 0)
                continue;
            Batch* queued = queue.Push(std::move(batch));
            if (queued == nullptr)
                break;
            try {
                pool.Submit([&queue, &compute, queued](Worker& worker) {
                    std::exception_ptr failed;
                    try {
                        if (!worker.context)
                            worker.context.emplace();
                        compute(*worker.context, *queued);
                    } catch (...) {
                        failed = std::current_exception();
                    }
                    queue.Done(*queued, failed);
                });
            } catch (...) {
                // A batch queued but given to no worker must still end.
                queue.Done(*queued, std::current_exception());
                throw;
            }
        }
    }
    if (failure)
        std::rethrow_exception(failure);
}

#endif

// The batches of the input, computed on at most `workers` workers and
// written in order; rethrows what a batch's computing or writing threw.
template <typename Context, typename Batch, typename Fill, typename Compute, typename Write>
void RunOrdered(unsigned workers, InFlight limits, Fill fill, Compute compute, Write write)
{
#if KESTROVA_THREADS
    RunOrderedOnThreads<Context, Batch>(workers, limits, fill, compute, write);
#else
    (void)workers;
    (void)limits;
    RunOrderedInline<Context, Batch>(fill, compute, write);
#endif
}
