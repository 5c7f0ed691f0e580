// The reference of the module's tests: one C++ function named on the
// command line, row by row, no lanes, no threads. Rows of float64 inputs on
// standard input, rows of float64 outputs on standard output.
#include <cstdio>
#include <cstring>
#include <functional>
#include <vector>

#include "erlanga/erlanga.h"
#include "erlangb/erlangb.h"
#include "erlangc/erlangc.h"
#include "erlangc/erlangc_search.h"
#include "engset/engset.h"
#include "exterlangb/exterlangb.h"

namespace {

using Values = std::vector<double>;

struct Function {
    const char* name;
    int inputs;
    std::function<Values(const double*)> run;
};

Values Measures(const erlanga::Measures& m)
{
    return {m.waitProbability, m.abandonProbability,
            m.answeredWait,    m.meanWait,
            m.queue,           m.sl,
            m.slAnswered,      m.slWait,
            m.slVirtual,       m.slShortExcluded,
            m.occupancy};
}

const Function Functions[] = {
    {"erlang_b", 2, [](const double* x) { return Values{erlangb::ErlangB(x[0], x[1])}; }},
    {"erlang_b_traffic", 2,
     [](const double* x) { return Values{erlangb::TrafficForBlocking(x[0], x[1])}; }},
    {"erlang_b_lines", 2,
     [](const double* x) { return Values{erlangb::LinesForBlocking(x[0], x[1])}; }},
    {"ext_erlang_b", 3,
     [](const double* x) { return Values{exterlangb::ExtendedErlangB(x[0], x[1], x[2])}; }},
    {"ext_erlang_b_lines", 3,
     [](const double* x) {
         return Values{exterlangb::ExtendedLinesForBlocking(x[0], x[1], x[2])};
     }},
    {"ext_erlang_b_traffic", 3,
     [](const double* x) {
         return Values{exterlangb::ExtendedTrafficForBlocking(x[0], x[1], x[2])};
     }},
    {"erlang_c", 2, [](const double* x) { return Values{erlangc::ErlangC(x[0], x[1])}; }},
    {"erlang_c_lq", 2, [](const double* x) { return Values{erlangc::QueueLength(x[0], x[1])}; }},
    {"erlang_c_wq", 3, [](const double* x) { return Values{erlangc::MeanWait(x[0], x[1], x[2])}; }},
    {"erlang_c_pt", 4,
     [](const double* x) {
         return Values{erlangc::WaitExceedProbability(x[0], x[1], x[2], x[3])};
     }},
    {"erlang_c_traffic", 2,
     [](const double* x) { return Values{erlangc::TrafficForWaitProbability(x[0], x[1])}; }},
    {"erlang_c_lines", 2,
     [](const double* x) { return Values{erlangc::LinesForWaitProbability(x[0], x[1])}; }},
    {"erlang_c_lines_wq", 3,
     [](const double* x) { return Values{erlangc::LinesForMeanWait(x[0], x[1], x[2])}; }},
    {"erlang_c_lines_lq", 2,
     [](const double* x) { return Values{erlangc::LinesForQueueLength(x[0], x[1])}; }},
    {"erlang_c_lines_pt", 4,
     [](const double* x) { return Values{erlangc::LinesForWaitExceed(x[0], x[1], x[2], x[3])}; }},
    {"erlang_a", 5,
     [](const double* x) { return Measures(erlanga::Evaluate(x[0], x[1], x[2], x[3], x[4])); }},
    // The level is one of 0 … 4 here: the tests give the module's refusal
    // of others apart.
    {"agents_for", 9,
     [](const double* x) {
         erlanga::Targets t;
         t.level = static_cast<erlanga::ServiceLevel>(static_cast<int>(x[5]));
         t.sl = x[4];
         t.abandon = x[6];
         t.answeredWait = x[7];
         t.occupancy = x[8];
         return Values{erlanga::AgentsFor(x[0], x[1], x[2], x[3], t)};
     }},
    {"scheduled", 2, [](const double* x) { return Values{erlanga::Scheduled(x[0], x[1])}; }},
    {"engset", 3,
     [](const double* x) {
         engset::Congestion c = engset::Evaluate(x[0], x[1], x[2]);
         return Values{c.time, c.call, c.traffic, c.carried};
     }},
    {"engset_lines", 3,
     [](const double* x) { return Values{engset::LinesForCallCongestion(x[0], x[1], x[2])}; }},
    {"engset_beta", 1, [](const double* x) { return Values{engset::IdleSourceTraffic(x[0])}; }},
};

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
        return 2;
    for (const Function& f : Functions) {
        if (std::strcmp(f.name, argv[1]) != 0)
            continue;
        double in[16];
        while (std::fread(in, sizeof(double), static_cast<std::size_t>(f.inputs), stdin) ==
               static_cast<std::size_t>(f.inputs)) {
            Values out = f.run(in);
            std::fwrite(out.data(), sizeof(double), out.size(), stdout);
        }
        return 0;
    }
    return 2;
}
