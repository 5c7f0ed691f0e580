// The edit fields of the Erlang B page, in one table from which the rest is
// derived. The extended Erlang B page gives the same identifiers the same
// roles (exterlangb/exterlangb_fields.h).
#pragma once

#include "pageops/field_table.h"
#include "text/sjis.h"

namespace erlangb {

constexpr int TrafficInput = 1011;
constexpr int LinesInput = 1009;
constexpr int BlockingOutput = 1006;
constexpr int TargetBlockingInput = 1004;

// The calculator as its tab names it.
constexpr const char* Title = "アーランB"_sjis;

// In the order of the page procedure's slots. Tab and Enter run down the
// inputs and skip the result at the top of the page.
// clang-format off
inline constexpr PageField Fields[] = {
    {TrafficInput, "TrafficInput", "a", nullptr, "呼量"_sjis, "erl", FieldRole::Input, 0},
    {LinesInput, "LinesInput", "n", nullptr, "回線数"_sjis, "", FieldRole::Input, 1},
    {BlockingOutput, "BlockingOutput", "B", nullptr, "呼損率"_sjis, "%", FieldRole::Output, PassesThrough},
    {TargetBlockingInput, "TargetBlockingInput", "Bt", nullptr, "目標呼損率"_sjis, "%", FieldRole::Input, 2},
};
// clang-format on

} // namespace erlangb
