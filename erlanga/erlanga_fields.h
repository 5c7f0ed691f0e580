// The fields of the call-centre commands (Erlang A), in one table as the
// pages keep theirs. The batch program finds its field names here; the
// windowed program's call-centre page shows most of them
// (erlanga/erlanga_page.h).
#pragma once

#include "erlanga/erlanga.h"
#include "pageops/field_table.h"
#include "text/sjis.h"

namespace erlanga {

// The load and the group.
constexpr int CallsInput = 2001;
constexpr int IntervalInput = 2002;
constexpr int TrafficInput = 2003;
constexpr int HandlingTimeInput = 2004;
constexpr int PatienceInput = 2005;
constexpr int AgentsInput = 2006;
constexpr int ThresholdInput = 2007;
// The targets of a staffing search.
constexpr int SlTargetInput = 2008;
constexpr int SlDefinitionInput = 2009;
constexpr int AbandonMaxInput = 2010;
constexpr int AsaMaxInput = 2011;
constexpr int OccupancyMaxInput = 2012;
constexpr int ShrinkageInput = 2013;
// The measures.
constexpr int WaitProbabilityOutput = 2020;
constexpr int AbandonProbabilityOutput = 2021;
constexpr int AnsweredWaitOutput = 2022;
constexpr int MeanWaitOutput = 2023;
constexpr int QueueOutput = 2024;
constexpr int SlOutput = 2025;
constexpr int SlAnsweredOutput = 2026;
constexpr int SlWaitOutput = 2027;
constexpr int SlVirtualOutput = 2028;
constexpr int OccupancyOutput = 2029;
constexpr int ScheduledOutput = 2030;
constexpr int SlShortExcludedOutput = 2031;

// The calculator as its tab names it.
constexpr const char* Title = "アーランA"_sjis;

// clang-format off
constexpr PageField Fields[] = {
    {CallsInput, "CallsInput", "calls", nullptr, "呼数"_sjis, "", FieldRole::Input, NotListed},
    {IntervalInput, "IntervalInput", "interval", nullptr, "集計時間"_sjis, "s", FieldRole::Input, NotListed},
    {TrafficInput, "TrafficInput", "a", nullptr, "呼量"_sjis, "erl", FieldRole::Input, NotListed},
    {HandlingTimeInput, "HandlingTimeInput", "aht", nullptr, "平均処理時間"_sjis, "s", FieldRole::Input, NotListed},
    {PatienceInput, "PatienceInput", "patience", nullptr, "平均待ち許容時間"_sjis, "s", FieldRole::Input, NotListed},
    {AgentsInput, "AgentsInput", "agents", nullptr, "オペレーター数"_sjis, "", FieldRole::Input, NotListed},
    {ThresholdInput, "ThresholdInput", "T", nullptr, "基準時間"_sjis, "s", FieldRole::Input, NotListed},
    {SlTargetInput, "SlTargetInput", "sl_target", nullptr, "目標サービスレベル"_sjis, "%", FieldRole::Input, NotListed},
    {SlDefinitionInput, "SlDefinitionInput", "sl_definition", nullptr, "サービスレベル定義"_sjis, "", FieldRole::Input, NotListed},
    {AbandonMaxInput, "AbandonMaxInput", "abandon_max", nullptr, "放棄率上限"_sjis, "%", FieldRole::Input, NotListed},
    {AsaMaxInput, "AsaMaxInput", "asa_max", nullptr, "平均応答時間上限"_sjis, "s", FieldRole::Input, NotListed},
    {OccupancyMaxInput, "OccupancyMaxInput", "occupancy_max", nullptr, "稼働率上限"_sjis, "%", FieldRole::Input, NotListed},
    {ShrinkageInput, "ShrinkageInput", "shrinkage", nullptr, "シュリンケージ"_sjis, "%", FieldRole::Input, NotListed},
    {WaitProbabilityOutput, "WaitProbabilityOutput", "wait_prob", nullptr, "待ち確率"_sjis, "%", FieldRole::Output, NotListed},
    {AbandonProbabilityOutput, "AbandonProbabilityOutput", "abandon_prob", nullptr, "放棄率"_sjis, "%", FieldRole::Output, NotListed},
    {AnsweredWaitOutput, "AnsweredWaitOutput", "asa", nullptr, "平均応答時間"_sjis, "s", FieldRole::Output, NotListed},
    {MeanWaitOutput, "MeanWaitOutput", "mean_wait", nullptr, "平均待ち時間"_sjis, "s", FieldRole::Output, NotListed},
    {QueueOutput, "QueueOutput", "queue", nullptr, "平均待ち呼数"_sjis, "", FieldRole::Output, NotListed},
    {SlOutput, "SlOutput", "sl", nullptr, "サービスレベル"_sjis, "%", FieldRole::Output, NotListed},
    {SlAnsweredOutput, "SlAnsweredOutput", "sl_answered", nullptr, "応答呼サービスレベル"_sjis, "%", FieldRole::Output, NotListed},
    {SlWaitOutput, "SlWaitOutput", "sl_wait", nullptr, "待ち終了サービスレベル"_sjis, "%", FieldRole::Output, NotListed},
    {SlVirtualOutput, "SlVirtualOutput", "sl_virtual", nullptr, "仮想待ちサービスレベル"_sjis, "%", FieldRole::Output, NotListed},
    {SlShortExcludedOutput, "SlShortExcludedOutput", "sl_short_excluded", nullptr, "短時間放棄除外サービスレベル"_sjis, "%", FieldRole::Output, NotListed},
    {OccupancyOutput, "OccupancyOutput", "occupancy", nullptr, "稼働率"_sjis, "%", FieldRole::Output, NotListed},
    {ScheduledOutput, "ScheduledOutput", "scheduled", nullptr, "必要要員数"_sjis, "", FieldRole::Output, NotListed},
};
// clang-format on

// The service-level definitions that SlDefinitionInput names (in any case;
// an empty field is sl), each with the Japanese text a list shows.
struct Definition {
    const char* name;
    const char* japanese;
    ServiceLevel level;
};
// clang-format off
constexpr Definition Definitions[] = {
    {"sl", "放棄を未達成とする"_sjis, ServiceLevel::Sl},
    {"sl_answered", "応答呼のみ"_sjis, ServiceLevel::SlAnswered},
    {"sl_wait", "基準時間内の放棄を達成とする"_sjis, ServiceLevel::SlWait},
    {"sl_virtual", "放棄しなかったとみなす"_sjis, ServiceLevel::SlVirtual},
    {"sl_short_excluded", "短時間放棄を除く"_sjis, ServiceLevel::SlShortExcluded},
};
// clang-format on

} // namespace erlanga
