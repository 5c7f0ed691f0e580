// The benchmarks of all the calculations in one program; the options are
// Google Benchmark's own (--benchmark_filter=…, --benchmark_out=…).
#include <benchmark/benchmark.h>

#include "bench/bench_kit.h"

int main(int argc, char** argv)
{
    AddErlangBBenchmarks();
    AddExtendedErlangBBenchmarks();
    AddErlangCBenchmarks();
    AddErlangABenchmarks();
    AddEngsetBenchmarks();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
