// The worker pools and the ordered batches: on threads and on the calling
// thread alike, every task runs in a context made once per worker, the
// batches come out in input order, and a run stops at the first batch that
// fails or that the writer refuses.
#include "engine/ordered_batches.h"

#include <algorithm>
#include <atomic>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/worker_pool.h"

namespace {

// Counts the contexts made, and the tasks each ran.
std::atomic<int> ContextsMade{0};

struct CountedContext {
    CountedContext() { ++ContextsMade; }
    int tasks = 0;
};

struct Inline {
    template <typename Context>
    using Pool = InlinePool<Context>;

    template <typename Context, typename Batch, typename Fill, typename Compute, typename Write>
    static void Run(unsigned, InFlight, Fill& fill, Compute& compute, Write& write)
    {
        RunOrderedInline<Context, Batch>(fill, compute, write);
    }
};

#if KESTROVA_THREADS
struct OnThreads {
    template <typename Context>
    using Pool = ThreadPool<Context>;

    template <typename Context, typename Batch, typename Fill, typename Compute, typename Write>
    static void Run(unsigned workers, InFlight limits, Fill& fill, Compute& compute, Write& write)
    {
        RunOrderedOnThreads<Context, Batch>(workers, limits, fill, compute, write);
    }
};
using Runners = testing::Types<Inline, OnThreads>;
#else
using Runners = testing::Types<Inline>;
#endif

template <typename Runner>
class Engine : public testing::Test {
protected:
    void SetUp() override { ContextsMade = 0; }
};
TYPED_TEST_SUITE(Engine, Runners);

TYPED_TEST(Engine, PoolMakesAContextPerWorkerOnce)
{
    constexpr unsigned Workers = 4;
    std::vector<int> done(1000, 0);
    {
        typename TypeParam::template Pool<CountedContext> pool(Workers);
        for (std::size_t i = 0; i < done.size(); ++i)
            pool.Submit([&done, i](CountedContext& context) {
                ++context.tasks;
                done[i] = 1;
            });
        pool.Wait();
    }
    EXPECT_EQ(std::count(done.begin(), done.end(), 1), 1000);
    EXPECT_GE(ContextsMade.load(), 1);
    EXPECT_LE(ContextsMade.load(), static_cast<int>(Workers));
}

TYPED_TEST(Engine, PoolWaitRethrowsTheFailure)
{
    typename TypeParam::template Pool<CountedContext> pool(2);
    pool.Submit([](CountedContext&) { throw std::runtime_error("no"); });
    EXPECT_THROW(pool.Wait(), std::runtime_error);
    // Told once: the pool goes on.
    pool.Submit([](CountedContext&) {});
    EXPECT_NO_THROW(pool.Wait());
}

// A batch of consecutive numbers; the worker writes their squares.
struct Numbers {
    std::vector<int> in;
    std::string out;
    BatchSize Input() const { return {in.size(), in.size() * sizeof(int)}; }
    void Clear()
    {
        in.clear();
        out.clear();
    }
};

// Runs `count` numbers in batches of `rows` on 4 workers; the batch that
// starts at `failAt` throws, and the writer refuses to go on after the
// batch that starts at `stopAt`. What was written, and what the run threw.
template <typename Runner>
std::string Squares(int count, int rows, int failAt = -1, int stopAt = -1)
{
    int next = 0;
    auto fill = [&](Numbers& batch) {
        for (int i = 0; i < rows && next < count; ++i)
            batch.in.push_back(next++);
        return next < count;
    };
    auto compute = [&](CountedContext&, Numbers& batch) {
        if (batch.in.front() == failAt)
            throw std::runtime_error("failed at " + std::to_string(failAt));
        // The later batches finish first.
        volatile int spin = 0;
        for (int i = 0; i < (count - batch.in.front()) * 100; ++i)
            spin = spin + 1;
        for (int n : batch.in)
            batch.out += std::to_string(n * n) + "\n";
    };
    std::string written;
    auto write = [&](Numbers& batch) {
        written += batch.out;
        return batch.in.front() != stopAt;
    };
    try {
        Runner::template Run<CountedContext, Numbers>(4, InFlight{6, {64, 1024}}, fill, compute,
                                                      write);
    } catch (const std::runtime_error& e) {
        written += std::string("threw: ") + e.what();
    }
    return written;
}

std::string SquaresBelow(int count)
{
    std::string text;
    for (int n = 0; n < count; ++n)
        text += std::to_string(n * n) + "\n";
    return text;
}

TYPED_TEST(Engine, BatchesComeOutInInputOrder)
{
    EXPECT_EQ(Squares<TypeParam>(2000, 7), SquaresBelow(2000));
    EXPECT_EQ(Squares<TypeParam>(5, 100), SquaresBelow(5));
    EXPECT_EQ(Squares<TypeParam>(0, 3), "");
}

TYPED_TEST(Engine, ARunEndsWithTheBatchTheWriterRefuses)
{
    EXPECT_EQ(Squares<TypeParam>(2000, 10, -1, 500), SquaresBelow(510));
}

TYPED_TEST(Engine, AFailedBatchEndsTheRunAfterTheBatchesBefore)
{
    EXPECT_EQ(Squares<TypeParam>(2000, 10, 700), SquaresBelow(700) + "threw: failed at 700");
}

// A context that cannot be made, as with no memory for a worker's pages.
struct UnmadeContext {
    UnmadeContext() { throw std::runtime_error("no context"); }
};

TYPED_TEST(Engine, AContextThatCannotBeMadeFailsTheRun)
{
    int batches = 3;
    auto fill = [&](Numbers& batch) {
        batch.in.push_back(batches);
        return --batches > 0;
    };
    auto compute = [](UnmadeContext&, Numbers&) {};
    auto write = [](Numbers&) { return true; };
    EXPECT_THROW((TypeParam::template Run<UnmadeContext, Numbers>(2, InFlight{4, {64, 1024}}, fill,
                                                                  compute, write)),
                 std::runtime_error);
}

} // namespace
