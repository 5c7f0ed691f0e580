// The benchmarks of each calculator, and how they are registered: a
// calculation, a search in its two forms (the settled search the program
// uses and the literal loop it is held to) and a command on the in-memory
// page, text in and texts out.
#pragma once

#include <initializer_list>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include <benchmark/benchmark.h>

#include "pageops/field_table.h"
#include "pageops/memory_page.h"

// A size in the short form of the benchmark names, which ParseNumber reads
// back: 10, 1e3, 1e6, 5e8, 1e18, 1001000.
std::string SizeName(double x);

// A calculation's result as the label of its row.
std::string ResultLabel(double v);

// Keeps `v` from being optimised away. Only the read-only form: the
// read-write DoNotOptimize of this library version can garble a double.
inline void Keep(const double& v)
{
    benchmark::DoNotOptimize(v);
}

// `f()` timed; the row is labelled with its result.
template <typename Calculation>
void AddCalculation(const std::string& name, Calculation f)
{
    benchmark::RegisterBenchmark(name.c_str(), [f](benchmark::State& state) {
        double v = 0;
        for (auto _ : state) {
            v = f();
            Keep(v);
        }
        state.SetLabel(ResultLabel(v));
    });
}

// A search as `name`/settled and `name`/literal.
template <typename Settled, typename Literal>
void AddSearch(const std::string& name, Settled settled, Literal literal)
{
    AddCalculation(name + "/settled", settled);
    AddCalculation(name + "/literal", literal);
}

// The benchmarks of each calculator, registered by the main program.
void AddErlangBBenchmarks();
void AddExtendedErlangBBenchmarks();
void AddErlangCBenchmarks();
void AddErlangABenchmarks();
void AddEngsetBenchmarks();

using Typed = std::vector<std::pair<int, std::string>>;

// `command` run on an in-memory page with the fields of the table `fields`
// and the texts `typed` in them, from reading the fields to writing the
// results and the focus. The row is labelled with the text that `shown` ends
// with.
inline void AddCommand(const std::string& name, std::span<const PageField> fields, Typed typed,
                       void (*command)(FieldPage&), int shown)
{
    auto run = [fields, typed, command, shown](benchmark::State& state) {
        MemoryPage memory(fields);
        memory.Begin(typed);
        for (auto _ : state)
            command(memory);
        state.SetLabel(memory.FieldText(shown));
    };
    benchmark::RegisterBenchmark(name.c_str(), run);
}
