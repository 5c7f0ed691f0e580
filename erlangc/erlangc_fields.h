// The edit fields of the Erlang C page, in one table from which the rest is
// derived: the frame's slots are its rows in order, the input group first.
#pragma once

#include "pageops/field_table.h"
#include "text/sjis.h"

namespace erlangc {

constexpr int TrafficInput = 1011;
constexpr int LinesInput = 1009;
constexpr int WaitProbabilityInput = 1019;
constexpr int HoldingTimeInput = 1006;
constexpr int MeanWaitInput = 1004;
constexpr int QueueLengthInput = 1014;
constexpr int WaitLimitInput = 1020;
constexpr int WaitExceedInput = 1021;
constexpr int TrafficOutput = 1028;
constexpr int LinesOutput = 1029;
constexpr int WaitProbabilityOutput = 1030;
constexpr int MeanWaitOutput = 1034;
constexpr int QueueLengthOutput = 1031;
constexpr int WaitExceedOutput = 1032;

// The calculator as its tab names it.
constexpr const char* Title = "アーランC"_sjis;

// In slot order. Tab and Enter visit the input group from the top of the
// page, which is another order; the output group is not in the cycle.
// clang-format off
inline constexpr PageField Fields[] = {
    {TrafficInput, "TrafficInput", "a", nullptr, "呼量"_sjis, "erl", FieldRole::Input, 0},
    {LinesInput, "LinesInput", "n", nullptr, "回線数"_sjis, "", FieldRole::Input, 1},
    {WaitProbabilityInput, "WaitProbabilityInput", "P(>0)", "P0", "待ち確率"_sjis, "%", FieldRole::Input, 2},
    {HoldingTimeInput, "HoldingTimeInput", "h", nullptr, "平均保留時間"_sjis, "s", FieldRole::Input, 4},
    {MeanWaitInput, "MeanWaitInput", "Wq", nullptr, "平均待ち時間"_sjis, "s", FieldRole::Input, 5},
    {QueueLengthInput, "QueueLengthInput", "Lq", nullptr, "平均待ち行列数"_sjis, "", FieldRole::Input, 3},
    {WaitLimitInput, "WaitLimitInput", "T", nullptr, "待ち時間"_sjis, "s", FieldRole::Input, 6},
    {WaitExceedInput, "WaitExceedInput", "P(>T)", "PT", "T秒以上待つ確率"_sjis, "%", FieldRole::Input, 7},
    {TrafficOutput, "TrafficOutput", "a", nullptr, "呼量"_sjis, "erl", FieldRole::Output, NotListed},
    {LinesOutput, "LinesOutput", "n", nullptr, "回線数"_sjis, "", FieldRole::Output, NotListed},
    {WaitProbabilityOutput, "WaitProbabilityOutput", "P(>0)", "P0", "待ち確率"_sjis, "%", FieldRole::Output, NotListed},
    {MeanWaitOutput, "MeanWaitOutput", "Wq", nullptr, "平均待ち時間"_sjis, "s", FieldRole::Output, NotListed},
    {QueueLengthOutput, "QueueLengthOutput", "Lq", nullptr, "平均待ち行列数"_sjis, "", FieldRole::Output, NotListed},
    {WaitExceedOutput, "WaitExceedOutput", "P(>T)", "PT", "T秒以上待つ確率"_sjis, "%", FieldRole::Output, NotListed},
};
// clang-format on

} // namespace erlangc
