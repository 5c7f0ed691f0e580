// The Erlang A measures one by one, and the accuracy they are held to: a
// relative error of 1e-12, or for a probability (a fraction) an absolute
// error of 1e-15 where that is larger.
#pragma once

#include <cmath>
#include <cstdio>

#include <gtest/gtest.h>

#include "erlanga/erlanga.h"

constexpr double RelativeTolerance = 1e-12;
constexpr double ProbabilityTolerance = 1e-15;

struct MeasureInfo {
    const char* name;
    double erlanga::Measures::*member;
    bool fraction; // a probability, service level or occupancy
};

constexpr int MeasureCount = 11;

// In the order of the members of erlanga::Measures.
constexpr MeasureInfo MeasureList[MeasureCount] = {
    {"waitProbability", &erlanga::Measures::waitProbability, true},
    {"abandonProbability", &erlanga::Measures::abandonProbability, true},
    {"answeredWait", &erlanga::Measures::answeredWait, false},
    {"meanWait", &erlanga::Measures::meanWait, false},
    {"queue", &erlanga::Measures::queue, false},
    {"sl", &erlanga::Measures::sl, true},
    {"slAnswered", &erlanga::Measures::slAnswered, true},
    {"slWait", &erlanga::Measures::slWait, true},
    {"slVirtual", &erlanga::Measures::slVirtual, true},
    {"slShortExcluded", &erlanga::Measures::slShortExcluded, true},
    {"occupancy", &erlanga::Measures::occupancy, true},
};

// The error of `got` against `expected` in units of the tolerance: at most 1
// passes. Equal values (infinities included) give 0.
inline double ErrorInTolerances(const MeasureInfo& measure, double got, double expected)
{
    if (got == expected)
        return 0;
    double allowed = RelativeTolerance * std::fabs(expected);
    if (measure.fraction && allowed < ProbabilityTolerance)
        allowed = ProbabilityTolerance;
    double error = std::fabs(got - expected);
    return error / allowed; // NaN (never passes) when either is NaN
}

inline testing::AssertionResult Agrees(const MeasureInfo& measure, double got, double expected)
{
    double error = ErrorInTolerances(measure, got, expected);
    if (error <= 1)
        return testing::AssertionSuccess();
    char text[160];
    std::snprintf(text, sizeof text, "%s: got %.17g, expected %.17g (%.3g tolerances off)",
                  measure.name, got, expected, error);
    return testing::AssertionFailure() << text;
}
