// Bit-exact comparison of doubles, for the values that the calculations must
// reproduce digit for digit: -0 differs from 0, a NaN matches only its own
// pattern.
#pragma once

#include <bit>
#include <cstdint>
#include <cstdio>

#include <gtest/gtest.h>

// Whether `actual` has exactly the bit pattern of `expected`; on failure the
// message shows both with 17 significant digits.
inline testing::AssertionResult SameBits(double actual, double expected)
{
    if (std::bit_cast<std::uint64_t>(actual) == std::bit_cast<std::uint64_t>(expected))
        return testing::AssertionSuccess();
    char text[80];
    std::snprintf(text, sizeof text, "got %.17g, expected %.17g", actual, expected);
    return testing::AssertionFailure() << text;
}
