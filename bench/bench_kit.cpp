/*
 * Turns sizes and results into short texts for benchmark names and labels.
 */
#include "bench/bench_kit.h"

#include <cmath>
#include <cstdio>

std::string SizeName(double x)
{
    char text[32];
    for (int e = 18; e >= 2; --e) {
        double mantissa = x / std::pow(10.0, e); // exact powers up to 10^22
        // 5e8 gives 5 at e=8; 1001000 gives 1.001, then 1001 at e=3, and falls through to %.9g.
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
