// The edit fields of the extended Erlang B page: those of the Erlang B page
// (the same identifiers in the same roles) and the recall rate, which the
// cycle visits after the target blocking.
#pragma once

#include "erlangb/erlangb_fields.h"
#include "pageops/field_table.h"
#include "text/sjis.h"

namespace exterlangb {

constexpr int RecallRateInput = 1014;

// The calculator as its tab names it.
constexpr const char* Title = "拡張アーランB"_sjis;

// In the order of the page procedure's slots.
// clang-format off
inline constexpr PageField Fields[] = {
    erlangb::Fields[0], // traffic
    erlangb::Fields[1], // lines
    erlangb::Fields[2], // blocking
    erlangb::Fields[3], // target blocking
    {RecallRateInput, "RecallRateInput", "r", nullptr, "再呼率"_sjis, "%", FieldRole::Input, 3},
};
// clang-format on

} // namespace exterlangb
