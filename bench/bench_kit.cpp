#include "bench/bench_kit.h"

#include <cmath>
#include <cstdio>

#include "pageops/memory_page.h"

std::string SizeName(double x)
{
    char text[32];
    for (int e = 18; e >= 2; --e) {
        double mantissa = x / std::pow(10.0, e); // exact powers up to 10^22
        if (mantissa >= 1 && mantissa < 10 && mantissa == std::floor(mantissa)) {
            std::snprintf(text, sizeof text, "%ge%d", mantissa, e);
            return text;
        }
    }
    std::snprintf(text, sizeof text, "%.9g", x);
    return text;
}

std::string ResultLabel(double v)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.9g", v);
    return text;
}

void AddCommand(const std::string& name, HWND& page, std::initializer_list<int> fields, Typed typed,
                void (*command)(), int shown)
{
    std::vector<int> ids(fields);
    auto run = [&page, ids, typed, command, shown](benchmark::State& state) {
        MemoryPage memory;
        for (int id : ids)
            memory.AddField(id);
        for (const auto& [id, text] : typed)
            memory.Type(id, text);
        page = memory.Window();
        for (auto _ : state) {
            command();
            // The log of what the command did would grow with every run.
            memory.ClearEvents();
        }
        state.SetLabel(memory.Text(shown));
        page = nullptr;
    };
    benchmark::RegisterBenchmark(name.c_str(), run);
}
