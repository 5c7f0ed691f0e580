// The batch program's speed: a cheap command alone on the in-memory page
// against the whole CSV path around it on one core, and the CSV path of an
// expensive command from one core to all of them.
#include <algorithm>
#include <sstream>
#include <streambuf>
#include <string>
#include <thread>
#include <vector>

#include <benchmark/benchmark.h>

#include "calc/calc_cli.h"
#include "calc/calc_commands.h"
#include "calc/page_runner.h"
#include "erlangb/erlangb_commands.h"

namespace {

// Rows of the cheap CSV: enough batches of the program that the header and
// the start-up do not count.
constexpr int CheapRows = 100000;

// Rows of the expensive CSV: 64 rows a worker takes at a time, several
// shares for each of up to 16 workers, all in one batch of the program.
constexpr int ExpensiveRows = 64 * 16 * 4;

// Counts what is written and keeps none of it.
class CountingBuffer : public std::streambuf {
public:
    std::size_t Written() const { return written_; }

protected:
    int overflow(int c) override
    {
        ++written_;
        return traits_type::not_eof(c);
    }
    std::streamsize xsputn(const char*, std::streamsize n) override
    {
        written_ += static_cast<std::size_t>(n);
        return n;
    }

private:
    std::size_t written_ = 0;
};

// The CSV of `rows` rows under `header`, row i made by `row(i)`.
template <typename Row>
std::string Csv(const std::string& header, int rows, Row row)
{
    std::string csv = header + "\r\n";
    for (int i = 0; i < rows; ++i)
        csv += row(i) + "\r\n";
    return csv;
}

// kestrova-calc ARGS with `csv` on standard input, timed from reading the
// CSV to writing the last row; every row counts as an item. The row is
// labelled with the bytes written, or fails if any row is not computed.
void TimeCalc(benchmark::State& state, const std::vector<std::string>& args, const std::string& csv,
              int rows)
{
    std::size_t written = 0;
    for (auto _ : state) {
        std::istringstream in(csv);
        CountingBuffer outBuffer;
        std::ostream out(&outBuffer);
        std::ostringstream err;
        // Pipes, one core by default, no files: the CSV comes on standard input.
        CalcIo io{in, out, err, false, false, 1, {}, {}};
        if (RunCalc(args, io) != CalcComputed) {
            state.SkipWithError(("not every row computed: " + err.str()).c_str());
            return;
        }
        written = outBuffer.Written();
    }
    state.SetItemsProcessed(state.iterations() * rows);
    state.SetLabel(std::to_string(written) + " bytes out");
}

// BlockingCommand at a=5, n=10 on one core: the command alone on a page
// with its texts ready, and the same rows through the whole CSV path.
void AddCheapRows()
{
    benchmark::RegisterBenchmark("Calc/erlangb(a=5,n=10)/page", [](benchmark::State& state) {
        const CalcCommand& command = *FindCommand("erlangb");
        const FieldTexts texts = {{erlangb::TrafficInput, "5"}, {erlangb::LinesInput, "10"}};
        PageRunner runner;
        RowResult result;
        for (auto _ : state) {
            result = runner.Run(command, texts);
            benchmark::DoNotOptimize(result);
        }
        state.SetItemsProcessed(state.iterations());
        state.SetLabel(result.refused ? "refused" : "B=" + result.values.front());
    });
    std::string csv = Csv("a,n", CheapRows, [](int) { return std::string("5,10"); });
    benchmark::RegisterBenchmark("Calc/erlangb(a=5,n=10)/csv:1e5", [csv](benchmark::State& state) {
        TimeCalc(state, {"erlangb", "--csv", "-", "--jobs", "1", "--quiet"}, csv, CheapRows);
    });
}

// ExtendedTrafficCommand over n = 10..40 at Bt=1 %, r=50 % with 1, 2, 4, …
// workers up to one per core, in real time.
void AddExpensiveRows()
{
    std::string csv =
        Csv("n,Bt,r", ExpensiveRows, [](int i) { return std::to_string(10 + i % 31) + ",1,50"; });
    auto* scaling = benchmark::RegisterBenchmark(
        "Calc/exterlangb-traffic(n=10..40,Bt=1,r=50)/csv", [csv](benchmark::State& state) {
            TimeCalc(state,
                     {"exterlangb-traffic", "--csv", "-", "--jobs", std::to_string(state.range(0)),
                      "--quiet"},
                     csv, ExpensiveRows);
        });
    int cores = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    scaling->ArgName("jobs")->UseRealTime();
    for (int jobs = 1; jobs < cores; jobs *= 2)
        scaling->Arg(jobs);
    scaling->Arg(cores);
}

// Registered as the program starts, beside the calculators' benchmarks.
const bool Registered = (AddCheapRows(), AddExpensiveRows(), true);

} // namespace
