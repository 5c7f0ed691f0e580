// Comparing doubles by their exact bit pattern, for the values that the
// calculations must reproduce digit for digit.
#pragma once

#include <bit>
#include <cstdint>

inline std::uint64_t Bits(double v) { return std::bit_cast<std::uint64_t>(v); }
