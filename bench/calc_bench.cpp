// The batch program's speed: a cheap command alone on the in-memory page
// against the whole CSV path around it on one core, and the CSV path of an
// expensive command from one core to all of them.
#include <algorithm>
#include <string>
#include <thread>
#include <vector>

#include <benchmark/benchmark.h>

#include "calc/calc_cli.h"
#include "calc/calc_commands.h"
#include "engine/page_runner.h"
#include "erlangb/erlangb_commands.h"

namespace {

// Rows of the cheap CSV: enough batches of the program that the header and
// the start-up do not count.
constexpr int CheapRows = 100000;

// Rows of the expensive CSV: 64 rows a worker takes at a time, several
// shares for each of up to 16 workers, all in one batch of the program.
constexpr int ExpensiveRows = 64 * 16 * 4;

// Counts what is written and keeps none of it.
class CountingSink : public ByteSink {
public:
    std::size_t Written() const { return written_; }
    bool Write(std::string_view bytes) override
    {
        written_ += bytes.size();
        return true;
    }
    std::string Failure() const override { return std::string(); }

private:
    std::size_t written_ = 0;
};

// A text as the program's standard input.
class TextSource : public ByteSource {
public:
    explicit TextSource(const std::string& text) : text_(text) {}
    std::size_t Read(char* buffer, std::size_t capacity) override
    {
        std::size_t n = text_.copy(buffer, capacity, at_);
        at_ += n;
        return n;
    }
    std::string Failure() const override { return std::string(); }

private:
    const std::string& text_;
    std::size_t at_ = 0;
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
        TextSource in(csv);
        CountingSink out, err;
        // Pipes, no files: the CSV comes on standard input; --jobs sets the
        // workers, up to every core.
        CalcIo io{in, out, err, false, false, std::thread::hardware_concurrency(), {}, {}};
        if (RunCalc(args, io) != CalcComputed) {
            state.SkipWithError("not every row computed");
            return;
        }
        written = out.Written();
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
            result = runner.Run(command.page, command, texts);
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
