#include "exterlangb/exterlangb_commands.h"

#include <optional>
#include <string>

#include "erlangb/erlangb.h"
#include "exterlangb/exterlangb.h"
#include "numtext/numtext.h"
#include "pageops/page_fields.h"

using namespace erlangb;
using namespace exterlangb;

namespace {
constexpr const char* RecallRatePrefix = "再呼率範囲(0.0%～100.0%)外 > ";
constexpr const char* RecallRateCaption = "再呼率エラー";

// This page forms its target blocking with 0.01 as a 32-bit float, so that
// 0.009 % and 99.991 % still pass the range test and 0.0089 % does not.
constexpr float TargetPercentToFraction = 0.01f;

// The target blocking of TargetBlockingInput as a fraction, held as a
// 32-bit float; nothing when it is out of range, after the range message.
std::optional<float> ReadTargetBlocking(Shown shown)
{
    double percent = NumberFromText(ReadFieldText(ExtendedErlangBPage(), TargetBlockingInput));
    float t = Float32(percent * static_cast<double>(TargetPercentToFraction));
    if (!TargetBlockingInRange(t)) {
        ReportTargetOutOfRange(ExtendedErlangBPage(), t, shown);
        return std::nullopt;
    }
    return t;
}

// The recall rate of RecallRateInput as a fraction; nothing when it is
// outside 0 … 1 (both valid) or not a number, after the range message.
std::optional<double> ReadRecallRate()
{
    double r =
        NumberFromText(ReadFieldText(ExtendedErlangBPage(), RecallRateInput)) * PercentToFraction;
    if (!(r >= 0 && r <= 1)) {
        std::string message = RecallRatePrefix + ShownNumber(r * 100, Shown::FirstSixCharacters);
        ReportFieldError(ExtendedErlangBPage(), message.c_str(), RecallRateCaption,
                         RecallRateInput);
        return std::nullopt;
    }
    return r;
}
} // namespace

void ExtendedBlockingCommand()
{
    std::optional<float> a = ReadTraffic(ExtendedErlangBPage(), BlockingCaption);
    if (!a)
        return;
    std::optional<float> n = ReadLines(ExtendedErlangBPage(), BlockingCaption);
    if (!n)
        return;
    std::optional<double> r = ReadRecallRate();
    if (!r)
        return;
    WriteBlocking(ExtendedErlangBPage(), Float32(ExtendedErlangB(*a, *n, *r)));
    FocusField(ExtendedErlangBPage(), TrafficInput);
}

void ExtendedLinesCommand()
{
    std::optional<float> t = ReadTargetBlocking(Shown::WholeText);
    if (!t)
        return;
    std::optional<float> a = ReadTraffic(ExtendedErlangBPage(), LinesCaption);
    if (!a)
        return;
    std::optional<double> r = ReadRecallRate();
    if (!r)
        return;
    float n = Float32(ExtendedLinesForBlocking(*t, *a, *r));
    WriteFieldText(ExtendedErlangBPage(), LinesInput, NumberToText(n));
    WriteBlocking(ExtendedErlangBPage(), Float32(ExtendedErlangB(*a, n, *r)));
    FocusField(ExtendedErlangBPage(), TrafficInput);
}

void ExtendedTrafficCommand()
{
    std::optional<float> t = ReadTargetBlocking(Shown::FirstSixCharacters);
    if (!t)
        return;
    std::optional<float> n = ReadLines(ExtendedErlangBPage(), TrafficCaption);
    if (!n)
        return;
    std::optional<double> r = ReadRecallRate();
    if (!r)
        return;
    float a = Float32(ExtendedTrafficForBlocking(*t, *n, *r));
    WriteFieldText(ExtendedErlangBPage(), TrafficInput, FormatResult(a));
    WriteBlocking(ExtendedErlangBPage(), Float32(ExtendedErlangB(a, *n, *r)));
    FocusField(ExtendedErlangBPage(), LinesInput);
}
