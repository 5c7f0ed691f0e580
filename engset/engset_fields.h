// The fields of the Engset commands, in one table as the pages keep theirs.
// These commands have no window: they run on the in-memory page of the
// batch program, which finds its field names here.
#pragma once

#include "pageops/field_table.h"
#include "text/sjis.h"

namespace engset {

constexpr int SourcesInput = 3001;
constexpr int LinesInput = 3002;
constexpr int BetaInput = 3003;
constexpr int AlphaInput = 3004;
constexpr int TargetInput = 3005;
constexpr int TimeCongestionOutput = 3010;
constexpr int CallCongestionOutput = 3011;
constexpr int TrafficCongestionOutput = 3012;
constexpr int CarriedOutput = 3013;

// The calculator as its tab names it.
constexpr const char* Title = "エングセット"_sjis;

// clang-format off
constexpr PageField Fields[] = {
    {SourcesInput, "SourcesInput", "sources", nullptr, "呼源数"_sjis, "", FieldRole::Input, NotListed},
    {LinesInput, "LinesInput", "lines", nullptr, "回線数"_sjis, "", FieldRole::Input, NotListed},
    {BetaInput, "BetaInput", "beta", nullptr, "空き呼源呼量"_sjis, "erl", FieldRole::Input, NotListed},
    {AlphaInput, "AlphaInput", "alpha", nullptr, "呼源呼量"_sjis, "erl", FieldRole::Input, NotListed},
    {TargetInput, "TargetInput", "target", nullptr, "目標呼損率"_sjis, "%", FieldRole::Input, NotListed},
    {TimeCongestionOutput, "TimeCongestionOutput", "time_congestion", nullptr, "時間輻輳率"_sjis, "%", FieldRole::Output, NotListed},
    {CallCongestionOutput, "CallCongestionOutput", "call_congestion", nullptr, "呼損率"_sjis, "%", FieldRole::Output, NotListed},
    {TrafficCongestionOutput, "TrafficCongestionOutput", "traffic_congestion", nullptr, "呼量損率"_sjis, "%", FieldRole::Output, NotListed},
    {CarriedOutput, "CarriedOutput", "carried", nullptr, "運ばれた呼量"_sjis, "erl", FieldRole::Output, NotListed},
};
// clang-format on

} // namespace engset
