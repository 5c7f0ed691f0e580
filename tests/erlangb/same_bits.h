// Bit-exact comparison of doubles for the tests of both Erlang B units.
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
