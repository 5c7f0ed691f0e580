// kestrova._core: the calculations as NumPy ufuncs and the page commands of
// the batch program. A ufunc loop runs without the GIL (NumPy releases it)
// on threads by chunk; the calling thread looks for Ctrl-C between its
// chunks. The loops leave no floating-point flag behind: the functions
// report nothing, and NumPy would turn a flag into a warning.
#include <Python.h>
#define NPY_NO_DEPRECATED_API NPY_1_7_API_VERSION
#include <numpy/arrayobject.h>
#include <numpy/ufuncobject.h>
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>
#include <sched.h>

#include <algorithm>
#include <atomic>
#include <cfenv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include "erlanga/erlanga.h"
#include "erlangb/erlangb.h"
#include "erlangb/erlangb_lanes.h"
#include "erlangc/erlangc.h"
#include "erlangc/erlangc_frame.h"
#include "erlangc/erlangc_search.h"
#include "engset/engset.h"
#include "exterlangb/exterlangb.h"
#include "python/page_rows.h"

namespace py = pybind11;

namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// ---- Threads ---------------------------------------------------------------

// The CPUs this process may run on (a cgroup or taskset narrows them), or
// KESTROVA_THREADS when it names a count.
int DefaultThreads()
{
    if (const char* given = std::getenv("KESTROVA_THREADS")) {
        char* end = nullptr;
        long n = std::strtol(given, &end, 10);
        if (end != given && *end == '\0' && n >= 1 && n <= 1024)
            return static_cast<int>(n);
    }
    cpu_set_t set;
    if (sched_getaffinity(0, sizeof set, &set) == 0)
        return std::max(1, CPU_COUNT(&set));
    return 1;
}

std::atomic<int> threads{DefaultThreads()};

// The exception that Ctrl-C (or another signal handler) raised during a
// loop, kept under the GIL until the Python wrapper raises it.
PyObject* pendingType = nullptr;
PyObject* pendingValue = nullptr;
PyObject* pendingTrace = nullptr;

// Whether a signal handler has raised, which ends the loop.
bool Interrupted()
{
    PyGILState_STATE gil = PyGILState_Ensure();
    bool raised = PyErr_CheckSignals() != 0;
    if (raised && pendingType == nullptr)
        PyErr_Fetch(&pendingType, &pendingValue, &pendingTrace);
    PyErr_Clear();
    PyGILState_Release(gil);
    return raised;
}

// ---- Ufunc loops -----------------------------------------------------------

// Rows of a ufunc: rows begin … begin + count of the loop's arguments.
using RowsFunction = void (*)(char** args, const npy_intp* steps, npy_intp begin, npy_intp count);

struct Ufunc {
    const char* name;
    int inputs;
    int outputs;
    RowsFunction rows;
    npy_intp chunk; // rows per chunk: a few milliseconds of work
    const char* doc;
};

double& At(char** args, const npy_intp* steps, int k, npy_intp row)
{
    return *reinterpret_cast<double*>(args[k] + row * steps[k]);
}

// Rows of a calculation of one row, `Kernel(in, out)`.
template <int Inputs, int Outputs, void (*Kernel)(const double*, double*)>
void EachRow(char** args, const npy_intp* steps, npy_intp begin, npy_intp count)
{
    for (npy_intp row = begin; row < begin + count; ++row) {
        double in[Inputs];
        double out[Outputs];
        for (int k = 0; k < Inputs; ++k)
            in[k] = At(args, steps, k, row);
        Kernel(in, out);
        for (int k = 0; k < Outputs; ++k)
            At(args, steps, Inputs + k, row) = out[k];
    }
}

// Erlang B rows in lanes, side by side: the same bits as ErlangB.
void ErlangBRows(char** args, const npy_intp* steps, npy_intp begin, npy_intp count)
{
    std::vector<erlangb::BlockingSearch> searches;
    searches.reserve(static_cast<std::size_t>(count));
    for (npy_intp row = begin; row < begin + count; ++row)
        searches.emplace_back(At(args, steps, 0, row), At(args, steps, 1, row));
    erlangb::SideBySide(std::span<erlangb::BlockingSearch>(searches));
    for (npy_intp i = 0; i < count; ++i)
        At(args, steps, 2, begin + i) = searches[static_cast<std::size_t>(i)].Blocking();
}

void Loop(char** args, const npy_intp* dimensions, const npy_intp* steps, void* data)
{
    const Ufunc& u = *static_cast<const Ufunc*>(data);
    const npy_intp n = dimensions[0];
    const npy_intp chunks = (n + u.chunk - 1) / u.chunk;
    std::atomic<npy_intp> next{0};
    std::atomic<bool> stop{false};
    // Runs chunks until none is left; the calling thread also looks for
    // Ctrl-C after each.
    auto work = [&](bool caller) {
        for (npy_intp c; !stop && (c = next++) < chunks;) {
            npy_intp begin = c * u.chunk;
            u.rows(args, steps, begin, std::min(u.chunk, n - begin));
            if (caller && chunks > 1 && Interrupted())
                stop = true;
        }
        std::feclearexcept(FE_ALL_EXCEPT);
    };
    std::vector<std::thread> helpers;
    const npy_intp helping = std::min<npy_intp>(threads, chunks) - 1;
    for (npy_intp t = 0; t < helping; ++t)
        helpers.emplace_back(work, false);
    work(true);
    for (std::thread& t : helpers)
        t.join();
}

// ---- The calculations, one row each ----------------------------------------

// Erlang C refuses a traffic or line count above the page's limit, as the
// page does: its sums take one term per line.
using erlangc::OverInputLimit;

void ErlangBTraffic(const double* x, double* y)
{
    y[0] = erlangb::TrafficForBlocking(x[0], x[1]);
}
void ErlangBLines(const double* x, double* y)
{
    y[0] = erlangb::LinesForBlocking(x[0], x[1]);
}
void ExtErlangB(const double* x, double* y)
{
    y[0] = exterlangb::ExtendedErlangB(x[0], x[1], x[2]);
}
void ExtErlangBLines(const double* x, double* y)
{
    y[0] = exterlangb::ExtendedLinesForBlocking(x[0], x[1], x[2]);
}
void ExtErlangBTraffic(const double* x, double* y)
{
    y[0] = exterlangb::ExtendedTrafficForBlocking(x[0], x[1], x[2]);
}
void ErlangC(const double* x, double* y)
{
    y[0] = OverInputLimit(x[0]) || OverInputLimit(x[1]) ? NaN : erlangc::ErlangC(x[0], x[1]);
}
void ErlangCLq(const double* x, double* y)
{
    y[0] = OverInputLimit(x[0]) || OverInputLimit(x[1]) ? NaN : erlangc::QueueLength(x[0], x[1]);
}
void ErlangCWq(const double* x, double* y)
{
    y[0] = OverInputLimit(x[0]) || OverInputLimit(x[1]) ? NaN : erlangc::MeanWait(x[0], x[1], x[2]);
}
void ErlangCPt(const double* x, double* y)
{
    y[0] = OverInputLimit(x[0]) || OverInputLimit(x[1])
               ? NaN
               : erlangc::WaitExceedProbability(x[0], x[1], x[2], x[3]);
}
void ErlangCTraffic(const double* x, double* y)
{
    y[0] = OverInputLimit(x[1]) ? NaN : erlangc::TrafficForWaitProbability(x[0], x[1]);
}
void ErlangCLines(const double* x, double* y)
{
    y[0] = OverInputLimit(x[1]) ? NaN : erlangc::LinesForWaitProbability(x[0], x[1]);
}
void ErlangCLinesWq(const double* x, double* y)
{
    y[0] = OverInputLimit(x[1]) ? NaN : erlangc::LinesForMeanWait(x[0], x[1], x[2]);
}
void ErlangCLinesLq(const double* x, double* y)
{
    y[0] = OverInputLimit(x[1]) ? NaN : erlangc::LinesForQueueLength(x[0], x[1]);
}
void ErlangCLinesPt(const double* x, double* y)
{
    y[0] = OverInputLimit(x[1]) ? NaN : erlangc::LinesForWaitExceed(x[0], x[1], x[2], x[3]);
}
void ErlangA(const double* x, double* y)
{
    erlanga::Measures m = erlanga::Evaluate(x[0], x[1], x[2], x[3], x[4]);
    const double values[] = {m.waitProbability, m.abandonProbability,
                             m.answeredWait,    m.meanWait,
                             m.queue,           m.sl,
                             m.slAnswered,      m.slWait,
                             m.slVirtual,       m.slShortExcluded,
                             m.occupancy};
    std::copy(std::begin(values), std::end(values), y);
}
// sl_definition as a number: 0 sl, 1 sl_answered, 2 sl_wait, 3 sl_virtual,
// 4 sl_short_excluded.
void AgentsFor(const double* x, double* y)
{
    const double level = x[5];
    if (!(level == 0 || level == 1 || level == 2 || level == 3 || level == 4)) {
        y[0] = NaN;
        return;
    }
    erlanga::Targets t;
    t.level = static_cast<erlanga::ServiceLevel>(static_cast<int>(level));
    t.sl = x[4];
    t.abandon = x[6];
    t.answeredWait = x[7];
    t.occupancy = x[8];
    y[0] = erlanga::AgentsFor(x[0], x[1], x[2], x[3], t);
}
void Scheduled(const double* x, double* y)
{
    y[0] = erlanga::Scheduled(x[0], x[1]);
}
void Engset(const double* x, double* y)
{
    engset::Congestion c = engset::Evaluate(x[0], x[1], x[2]);
    y[0] = c.time;
    y[1] = c.call;
    y[2] = c.traffic;
    y[3] = c.carried;
}
void EngsetLines(const double* x, double* y)
{
    y[0] = engset::LinesForCallCongestion(x[0], x[1], x[2]);
}
void IdleSourceTraffic(const double* x, double* y)
{
    y[0] = engset::IdleSourceTraffic(x[0]);
}

// Rows per chunk: cheap calculations in large chunks, searches in small
// ones, so that Ctrl-C is seen within a few tens of milliseconds.
constexpr npy_intp Cheap = 8192;
constexpr npy_intp Search = 256;
constexpr npy_intp Staffing = 16;

// The ufuncs, in the C++ functions' argument order; kestrova/__init__.py
// gives them their keywords and documents them.
const Ufunc Ufuncs[] = {
    {"erlang_b", 2, 1, ErlangBRows, Cheap, "ErlangB(a, n)"},
    {"erlang_b_traffic", 2, 1, EachRow<2, 1, ErlangBTraffic>, Search, "TrafficForBlocking(B, n)"},
    {"erlang_b_lines", 2, 1, EachRow<2, 1, ErlangBLines>, Search, "LinesForBlocking(B, a)"},
    {"ext_erlang_b", 3, 1, EachRow<3, 1, ExtErlangB>, Search, "ExtendedErlangB(a, n, r)"},
    {"ext_erlang_b_lines", 3, 1, EachRow<3, 1, ExtErlangBLines>, Search / 16,
     "ExtendedLinesForBlocking(B, a, r)"},
    {"ext_erlang_b_traffic", 3, 1, EachRow<3, 1, ExtErlangBTraffic>, Search / 16,
     "ExtendedTrafficForBlocking(B, n, r)"},
    {"erlang_c", 2, 1, EachRow<2, 1, ErlangC>, Cheap, "ErlangC(a, n)"},
    {"erlang_c_lq", 2, 1, EachRow<2, 1, ErlangCLq>, Cheap, "QueueLength(a, n)"},
    {"erlang_c_wq", 3, 1, EachRow<3, 1, ErlangCWq>, Cheap, "MeanWait(a, n, h)"},
    {"erlang_c_pt", 4, 1, EachRow<4, 1, ErlangCPt>, Cheap, "WaitExceedProbability(a, n, h, T)"},
    {"erlang_c_traffic", 2, 1, EachRow<2, 1, ErlangCTraffic>, Search,
     "TrafficForWaitProbability(p, n)"},
    {"erlang_c_lines", 2, 1, EachRow<2, 1, ErlangCLines>, Search, "LinesForWaitProbability(p, a)"},
    {"erlang_c_lines_wq", 3, 1, EachRow<3, 1, ErlangCLinesWq>, Search,
     "LinesForMeanWait(wq, a, h)"},
    {"erlang_c_lines_lq", 2, 1, EachRow<2, 1, ErlangCLinesLq>, Search,
     "LinesForQueueLength(lq, a)"},
    {"erlang_c_lines_pt", 4, 1, EachRow<4, 1, ErlangCLinesPt>, Search,
     "LinesForWaitExceed(p, a, h, T)"},
    {"erlang_a", 5, 11, EachRow<5, 11, ErlangA>, Search, "Evaluate(a, n, aht, patience, T)"},
    {"agents_for", 9, 1, EachRow<9, 1, AgentsFor>, Staffing,
     "AgentsFor(a, aht, patience, T, sl, level, abandon, asa, occupancy)"},
    {"scheduled", 2, 1, EachRow<2, 1, Scheduled>, Cheap, "Scheduled(agents, shrinkage)"},
    {"engset", 3, 4, EachRow<3, 4, Engset>, Search, "Evaluate(sources, lines, beta)"},
    {"engset_lines", 3, 1, EachRow<3, 1, EngsetLines>, Staffing,
     "LinesForCallCongestion(target, sources, beta)"},
    {"engset_beta", 1, 1, EachRow<1, 1, IdleSourceTraffic>, Cheap, "IdleSourceTraffic(alpha)"},
};

// NumPy keeps pointers to these for the life of the process.
PyUFuncGenericFunction loops[] = {Loop};
char types[std::size(Ufuncs)][16];
void* data[std::size(Ufuncs)][1];

// ---- Page commands ---------------------------------------------------------

// page_rows(command, names, columns) -> (values, messages, captions,
// faults): the rows of UTF-8 field texts (one list per named field, all of
// one length) run as the batch program runs them, on threads by chunk.
py::tuple PageRowsBinding(const std::string& command, const std::vector<std::string>& names,
                          const std::vector<std::vector<std::string>>& columns)
{
    PageRowsResult result;
    std::string fault;
    {
        py::gil_scoped_release release;
        fault = PageRows(command, names, columns, threads, result);
    }
    if (!fault.empty())
        throw py::value_error(fault);
    return py::make_tuple(result.writes, result.values, result.messages, result.captions,
                          result.faults);
}

} // namespace

PYBIND11_MODULE(_core, m)
{
    if (_import_array() < 0 || _import_umath() < 0)
        throw py::error_already_set();
    m.doc() = "Kestrova's calculations as NumPy ufuncs (see the kestrova package).";
    for (std::size_t i = 0; i < std::size(Ufuncs); ++i) {
        const Ufunc& u = Ufuncs[i];
        std::fill_n(types[i], u.inputs + u.outputs, NPY_DOUBLE);
        data[i][0] = const_cast<Ufunc*>(&u);
        PyObject* f = PyUFunc_FromFuncAndData(loops, data[i], types[i], 1, u.inputs, u.outputs,
                                              PyUFunc_None, u.name, u.doc, 0);
        if (f == nullptr)
            throw py::error_already_set();
        m.add_object(u.name, py::reinterpret_steal<py::object>(f));
    }
    m.def("set_threads", [](int n) {
        if (n < 1)
            throw py::value_error("the thread count must be at least 1");
        threads = n;
    });
    m.def("get_threads", [] { return threads.load(); });
    m.def("default_threads", DefaultThreads);
    m.def("raise_pending", [] {
        if (pendingType == nullptr)
            return;
        PyErr_Restore(pendingType, pendingValue, pendingTrace);
        pendingType = pendingValue = pendingTrace = nullptr;
        throw py::error_already_set();
    });
    // One row without a ufunc's array set-up, where that set-up would cost
    // more than the measures themselves.
    m.def("erlang_a_row", [](double a, double n, double aht, double patience, double T) {
        const double in[] = {a, n, aht, patience, T};
        double out[11];
        ErlangA(in, out);
        return py::make_tuple(out[0], out[1], out[2], out[3], out[4], out[5], out[6], out[7],
                              out[8], out[9], out[10]);
    });
    m.def("page_rows", PageRowsBinding);
}
