#include "exterlangb/exterlangb_commands.h"

#include <optional>
#include <string>

#include "erlangb/erlangb.h"
#include "exterlangb/exterlangb.h"
#include "numtext/numtext.h"
#include "pageops/page_fields.h"
#include "text/sjis.h"

namespace exterlangb {

using namespace erlangb;

namespace {
constexpr const char* RecallRatePrefix = "再呼率範囲(0.0%～100.0%)外 > "_sjis;
constexpr const char* RecallRateCaption = "再呼率エラー"_sjis;

// This page forms its target blocking with 0.01 as a 32-bit float, so that
// 0.009 % and 99.991 % still pass the range test and 0.0089 % does not.
constexpr float TargetPercentToFraction = 0.01f;

// The target blocking of TargetBlockingInput as a fraction, held as a
// 32-bit float; nothing when it is out of range, after the range message.
std::optional<float> ReadTargetBlocking(FieldPage& page, Shown shown)
{
    double percent = NumberFromText(ReadFieldText(page, TargetBlockingInput));
    float t = Float32(percent * static_cast<double>(TargetPercentToFraction));
    if (!TargetBlockingInRange(t)) {
        ReportTargetOutOfRange(page, t, shown);
        return std::nullopt;
    }
    return t;
}

// The recall rate of RecallRateInput as a fraction; nothing when it is
// outside 0 … 1 (both valid) or not a number, after the range message.
std::optional<double> ReadRecallRate(FieldPage& page)
{
    double r = NumberFromText(ReadFieldText(page, RecallRateInput)) * PercentToFraction;
    if (!(r >= 0 && r <= 1)) {
        std::string message = RecallRatePrefix + ShownNumber(r * 100, Shown::FirstSixCharacters);
        ReportFieldError(page, message.c_str(), RecallRateCaption, RecallRateInput);
        return std::nullopt;
    }
    return r;
}
} // namespace

std::optional<ExtendedBlockingSearch> ExtendedBlockingCommandSteps::Read(FieldPage& page)
{
    std::optional<float> a = ReadTraffic(page, BlockingCaption);
    if (!a)
        return std::nullopt;
    std::optional<float> n = ReadLines(page, BlockingCaption);
    if (!n)
        return std::nullopt;
    std::optional<double> r = ReadRecallRate(page);
    if (!r)
        return std::nullopt;
    return ExtendedBlockingSearch(*a, *n, *r);
}

void ExtendedBlockingCommandSteps::Write(FieldPage& page, const ExtendedBlockingSearch& search)
{
    WriteBlocking(page, Float32(search.Blocking()));
    FocusField(page, TrafficInput);
}

std::optional<ExtendedLinesSearch> ExtendedLinesCommandSteps::Read(FieldPage& page)
{
    std::optional<float> t = ReadTargetBlocking(page, Shown::WholeText);
    if (!t)
        return std::nullopt;
    std::optional<float> a = ReadTraffic(page, LinesCaption);
    if (!a)
        return std::nullopt;
    std::optional<double> r = ReadRecallRate(page);
    if (!r)
        return std::nullopt;
    return MakeExtendedLinesSearch(*t, *a, *r);
}

void ExtendedLinesCommandSteps::Write(FieldPage& page, const ExtendedLinesSearch& search)
{
    WriteFieldText(page, LinesInput, NumberToText(search.Value()));
    WriteBlocking(page, search.Blocking());
    FocusField(page, TrafficInput);
}

std::optional<ExtendedTrafficSearch> ExtendedTrafficCommandSteps::Read(FieldPage& page)
{
    std::optional<float> t = ReadTargetBlocking(page, Shown::FirstSixCharacters);
    if (!t)
        return std::nullopt;
    std::optional<float> n = ReadLines(page, TrafficCaption);
    if (!n)
        return std::nullopt;
    std::optional<double> r = ReadRecallRate(page);
    if (!r)
        return std::nullopt;
    return MakeExtendedTrafficSearch(*t, *n, *r);
}

void ExtendedTrafficCommandSteps::Write(FieldPage& page, const ExtendedTrafficSearch& search)
{
    WriteFieldText(page, TrafficInput, FormatResult(search.Value()));
    WriteBlocking(page, search.Blocking());
    FocusField(page, LinesInput);
}

void ExtendedBlockingCommand(FieldPage& page)
{
    RunCommandSteps<ExtendedBlockingCommandSteps>(page);
}

void ExtendedLinesCommand(FieldPage& page)
{
    RunCommandSteps<ExtendedLinesCommandSteps>(page);
}

void ExtendedTrafficCommand(FieldPage& page)
{
    RunCommandSteps<ExtendedTrafficCommandSteps>(page);
}

namespace {
constexpr int BlockingReads[] = {TrafficInput, LinesInput, RecallRateInput};
constexpr int TrafficReads[] = {TargetBlockingInput, LinesInput, RecallRateInput};
constexpr int LinesReads[] = {TargetBlockingInput, TrafficInput, RecallRateInput};

// clang-format off
constexpr CommandRow Rows[] = {
    {"ExtendedBlockingCommand", "exterlangb", ExtendedBlockingCommand, BlockingReads, BlockingWrites, "B from a, n, r", RunSideBySide<ExtendedBlockingCommandSteps>},
    {"ExtendedLinesCommand", "exterlangb-lines", ExtendedLinesCommand, LinesReads, LinesWrites, "n from a, Bt, r", RunSideBySide<ExtendedLinesCommandSteps>},
    {"ExtendedTrafficCommand", "exterlangb-traffic", ExtendedTrafficCommand, TrafficReads, TrafficWrites, "a from n, Bt, r", RunSideBySide<ExtendedTrafficCommandSteps>},
};
// clang-format on
} // namespace

const CommandPage PageCommands = {Title, Fields, Rows, {}, {}};

} // namespace exterlangb
