// Searches run side by side in Erlang B lanes against copies of them run
// alone, value by value and bit for bit.
#pragma once

#include <bit>
#include <cstdint>
#include <span>
#include <sstream>
#include <vector>

#include <gtest/gtest.h>

#include "erlangb/erlangb_lanes.h"

// SameAsAlone: whether every search of `searches` run side by side gives
// the bits of a copy run alone, in each of the values `values` gives of it.
template <typename Search, typename Values>
testing::AssertionResult SameAsAlone(std::vector<Search> searches, Values values)
{
    std::vector<Search> alone = searches;
    for (Search& search : alone)
        erlangb::RunAlone(search);
    erlangb::SideBySide(std::span<Search>(searches));
    int differing = 0;
    std::ostringstream shown;
    shown.precision(17);
    for (std::size_t i = 0; i < searches.size(); ++i) {
        std::vector<double> side = values(searches[i]);
        std::vector<double> one = values(alone[i]);
        for (std::size_t k = 0; k < side.size(); ++k) {
            if (std::bit_cast<std::uint64_t>(side[k]) == std::bit_cast<std::uint64_t>(one[k]))
                continue;
            if (++differing <= 10)
                shown << "\n  search " << i << ", value " << k << ": " << side[k]
                      << " side by side, " << one[k] << " alone";
        }
    }
    if (differing == 0)
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << differing << " values differ" << shown.str();
}
