#include "erlangb/erlangb_commands.h"

#include <cmath>

#include "erlangb/erlangb.h"
#include "numtext/numtext.h"
#include "pageops/page_fields.h"
#include "text/sjis.h"

namespace erlangb {

namespace {
// The largest traffic or line count a command accepts, compared with the
// 32-bit value read: a text too large for a float reads as infinity.
constexpr double LargestInput = 1e18;

// Whether a traffic or line count is refused with its overflow message: above
// LargestInput, or not a number (such as "0e400", 0 times 10^400), which no
// comparison would stop and which would make a search answer nonsense.
bool Overflows(float value)
{
    return value > LargestInput || std::isnan(value);
}

constexpr const char* TargetRangePrefix = "目標呼損率範囲(0.01%～99.99%)外 > "_sjis;

std::optional<float> ReadBounded(FieldPage& page, int id, const char* overflowMessage,
                                 const char* caption)
{
    float value = Float32(ParseNumber(ReadFieldText(page, id)));
    if (Overflows(value)) {
        ReportFieldError(page, overflowMessage, caption, id);
        return std::nullopt;
    }
    return value;
}

// The target blocking of TargetBlockingInput as a fraction; nothing when it
// is out of range, after the range message.
std::optional<double> ReadTargetBlocking(FieldPage& page, Shown shown)
{
    double B = NumberFromText(ReadFieldText(page, TargetBlockingInput)) * PercentToFraction;
    if (!TargetBlockingInRange(B)) {
        ReportTargetOutOfRange(page, B, shown);
        return std::nullopt;
    }
    return B;
}
} // namespace

std::optional<float> ReadTraffic(FieldPage& page, const char* caption)
{
    return ReadBounded(page, TrafficInput, TrafficOverflowMessage, caption);
}

std::optional<float> ReadLines(FieldPage& page, const char* caption)
{
    return ReadBounded(page, LinesInput, LinesOverflowMessage, caption);
}

std::string ShownNumber(double value, Shown shown)
{
    std::string text = NumberToText(value);
    return shown == Shown::FirstSixCharacters ? text.substr(0, 6) : text;
}

void ReportTargetOutOfRange(FieldPage& page, double fraction, Shown shown)
{
    std::string message = TargetRangePrefix + ShownNumber(fraction * 100, shown);
    ReportFieldError(page, message.c_str(), TargetBlockingCaption, TargetBlockingInput);
}

void WriteBlocking(FieldPage& page, double fraction)
{
    WriteFieldText(page, BlockingOutput, FormatResult(fraction * 100));
}

std::optional<BlockingSearch> BlockingCommandSteps::Read(FieldPage& page)
{
    std::optional<float> a = ReadTraffic(page, BlockingCaption);
    if (!a)
        return std::nullopt;
    std::optional<float> n = ReadLines(page, BlockingCaption);
    if (!n)
        return std::nullopt;
    return BlockingSearch(*a, *n);
}

void BlockingCommandSteps::Write(FieldPage& page, const BlockingSearch& search)
{
    WriteBlocking(page, search.Blocking());
    FocusField(page, TrafficInput);
}

std::optional<TrafficSearch> TrafficCommandSteps::Read(FieldPage& page)
{
    std::optional<double> B = ReadTargetBlocking(page, Shown::FirstSixCharacters);
    if (!B)
        return std::nullopt;
    std::optional<float> n = ReadLines(page, TrafficCaption);
    if (!n)
        return std::nullopt;
    return MakeTrafficSearch(*B, *n);
}

void TrafficCommandSteps::Write(FieldPage& page, const TrafficSearch& search)
{
    WriteFieldText(page, TrafficInput, FormatResult(search.Value()));
    // The blocking reached, held as a 32-bit float like the traffic.
    WriteBlocking(page, search.Blocking());
    FocusField(page, LinesInput);
}

std::optional<LinesSearch> LinesCommandSteps::Read(FieldPage& page)
{
    std::optional<double> B = ReadTargetBlocking(page, Shown::WholeText);
    if (!B)
        return std::nullopt;
    std::optional<float> a = ReadTraffic(page, LinesCaption);
    if (!a)
        return std::nullopt;
    return MakeLinesSearch(*B, *a);
}

void LinesCommandSteps::Write(FieldPage& page, const LinesSearch& search)
{
    WriteFieldText(page, LinesInput, NumberToText(search.Value()));
    WriteBlocking(page, search.Blocking());
    FocusField(page, TrafficInput);
}

void BlockingCommand(FieldPage& page)
{
    RunCommandSteps<BlockingCommandSteps>(page);
}

void TrafficCommand(FieldPage& page)
{
    RunCommandSteps<TrafficCommandSteps>(page);
}

void LinesCommand(FieldPage& page)
{
    RunCommandSteps<LinesCommandSteps>(page);
}

namespace {
constexpr int BlockingReads[] = {TrafficInput, LinesInput};
constexpr int TrafficReads[] = {TargetBlockingInput, LinesInput};
constexpr int LinesReads[] = {TargetBlockingInput, TrafficInput};

// clang-format off
constexpr CommandRow Rows[] = {
    {"BlockingCommand", "erlangb", BlockingCommand, BlockingReads, BlockingWrites, "B from a, n", RunSideBySide<BlockingCommandSteps>},
    {"LinesCommand", "erlangb-lines", LinesCommand, LinesReads, LinesWrites, "n from a, Bt", RunSideBySide<LinesCommandSteps>},
    {"TrafficCommand", "erlangb-traffic", TrafficCommand, TrafficReads, TrafficWrites, "a from n, Bt", RunSideBySide<TrafficCommandSteps>},
};
// clang-format on
} // namespace

const CommandPage PageCommands = {Title, Fields, Rows, {}, {}};

} // namespace erlangb
