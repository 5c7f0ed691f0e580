#include "erlangc/erlangc_commands.h"

#include <cmath>
#include <optional>

#include "erlangc/erlangc.h"
#include "erlangc/erlangc_frame.h"
#include "erlangc/erlangc_search.h"
#include "numtext/numtext.h"
#include "pageops/page_fields.h"
#include "pageops/page_messages.h"
#include "text/sjis.h"

namespace erlangc {

namespace {

constexpr const char* WaitProbabilityCaption = "待ち確率計算エラー"_sjis;
constexpr const char* MeanWaitCaption = "平均待ち時間計算エラー"_sjis;
constexpr const char* WaitExceedCaption = "T秒以上待つ確率計算エラー"_sjis;
constexpr const char* TrafficNotBelowLinesMessage = "呼量が回線数以上"_sjis;
constexpr const char* NoLinesMessage = "回線数が0"_sjis;
constexpr const char* WaitProbabilityRangeMessage = "待ち確率範囲(0.01%～99.99%)エラー > "_sjis;

// Probabilities are shown in percent.
constexpr double FractionToPercent = 100;

std::string ProbabilityText(double p)
{
    return FormatResult(p * FractionToPercent);
}

// a from its field; nothing after reporting it as overflowing.
std::optional<double> ReadTraffic(Frame& frame, const char* caption)
{
    double a = ParseNumber(frame.FieldText(TrafficInput));
    if (OverInputLimit(a)) {
        frame.ReportError(TrafficOverflowMessage, caption, TrafficInput);
        return std::nullopt;
    }
    return a;
}

// n from its field; nothing after reporting it as overflowing.
std::optional<double> ReadLines(Frame& frame, const char* caption)
{
    double n = ParseNumber(frame.FieldText(LinesInput));
    if (OverInputLimit(n)) {
        frame.ReportError(LinesOverflowMessage, caption, LinesInput);
        return std::nullopt;
    }
    return n;
}

struct TrafficAndLines {
    double a;
    double n;
};

// The given a and n of a forward command, with a below n.
std::optional<TrafficAndLines> ReadTrafficAndLines(Frame& frame, const char* caption)
{
    std::optional<double> a = ReadTraffic(frame, caption);
    if (!a)
        return std::nullopt;
    std::optional<double> n = ReadLines(frame, caption);
    if (!n)
        return std::nullopt;
    if (*a >= *n) {
        frame.ReportError(TrafficNotBelowLinesMessage, caption, LinesInput);
        return std::nullopt;
    }
    return TrafficAndLines{*a, *n};
}

// The target P(>0) as a fraction; nothing after reporting it out of range.
//
// The text 99.99, the top of the range that the message names, reads as
// the double just above 99.99, and scaled it would fail the strict test
// (0.9999000000000001 > 0.9999). That one reading is taken as the top of
// the range itself, so that the search gets a target it accepts; every
// other value, 99.991 say, meets the comparisons as it is.
std::optional<double> ReadTargetWaitProbability(Frame& frame, const char* caption)
{
    static const double TopPercentReading = NumberFromText("99.99");
    double percent = NumberFromText(frame.FieldText(WaitProbabilityInput));
    double p = percent == TopPercentReading ? MaxWaitProbability : percent * PercentToFraction;
    if (WaitProbabilityOutOfRange(p)) {
        frame.ReportError(WaitProbabilityRangeMessage + NumberToText(p * FractionToPercent),
                          caption, WaitProbabilityInput);
        return std::nullopt;
    }
    return p;
}

// The two measures that every command shows last.
void WriteWaitProbabilityAndQueueLength(Frame& frame, double a, double n)
{
    frame.WriteField(WaitProbabilityOutput, ProbabilityText(ErlangC(a, n)));
    frame.WriteField(QueueLengthOutput, FormatResult(QueueLength(a, n)));
}

} // namespace

void ClearAllCommand(FieldPage& page)
{
    Frame frame(page);
    for (const PageField& field : Fields)
        frame.WriteField(field.id, std::string());
    frame.Focus(TrafficInput);
}

void WaitProbabilityCommand(FieldPage& page)
{
    Frame frame(page);
    std::optional<TrafficAndLines> given = ReadTrafficAndLines(frame, WaitProbabilityCaption);
    if (!given)
        return;
    WriteWaitProbabilityAndQueueLength(frame, given->a, given->n);
    frame.Focus(TrafficInput);
}

void MeanWaitCommand(FieldPage& page)
{
    Frame frame(page);
    std::optional<TrafficAndLines> given = ReadTrafficAndLines(frame, MeanWaitCaption);
    if (!given)
        return;
    auto [a, n] = *given;
    double h = ParseNumber(frame.FieldText(HoldingTimeInput));
    frame.WriteField(MeanWaitOutput, FormatResult(MeanWait(a, n, h)));
    WriteWaitProbabilityAndQueueLength(frame, a, n);
    frame.Focus(TrafficInput);
}

void WaitExceedCommand(FieldPage& page)
{
    Frame frame(page);
    std::optional<TrafficAndLines> given = ReadTrafficAndLines(frame, WaitExceedCaption);
    if (!given)
        return;
    auto [a, n] = *given;
    double h = ParseNumber(frame.FieldText(HoldingTimeInput));
    // With an exponent, as h; the lines search reads T without one (docs/ja/numbers.md).
    double T = ParseNumber(frame.FieldText(WaitLimitInput));
    frame.WriteField(WaitExceedOutput, ProbabilityText(WaitExceedProbability(a, n, h, T)));
    frame.WriteField(MeanWaitOutput, FormatResult(MeanWait(a, n, h)));
    WriteWaitProbabilityAndQueueLength(frame, a, n);
    frame.Focus(TrafficInput);
}

void LinesForWaitProbabilityCommand(FieldPage& page)
{
    Frame frame(page);
    std::optional<double> p = ReadTargetWaitProbability(frame, LinesCaption);
    if (!p)
        return;
    std::optional<double> a = ReadTraffic(frame, LinesCaption);
    if (!a)
        return;
    double n = LinesForWaitProbability(*p, *a);
    frame.WriteField(LinesOutput, NumberToText(n));
    WriteWaitProbabilityAndQueueLength(frame, *a, n);
    frame.Focus(TrafficInput);
}

void TrafficForWaitProbabilityCommand(FieldPage& page)
{
    Frame frame(page);
    std::optional<double> p = ReadTargetWaitProbability(frame, TrafficCaption);
    if (!p)
        return;
    std::optional<double> n = ReadLines(frame, TrafficCaption);
    if (!n)
        return;
    if (*n == 0) {
        frame.ReportError(NoLinesMessage, TrafficCaption, LinesInput);
        return;
    }
    double a = TrafficForWaitProbability(*p, *n);
    frame.WriteField(TrafficOutput, FormatResult(a));
    WriteWaitProbabilityAndQueueLength(frame, a, *n);
    frame.Focus(LinesInput);
}

void LinesForMeanWaitCommand(FieldPage& page)
{
    Frame frame(page);
    double wq = NumberFromText(frame.FieldText(MeanWaitInput));
    std::optional<double> a = ReadTraffic(frame, LinesCaption);
    if (!a)
        return;
    double h = ParseNumber(frame.FieldText(HoldingTimeInput));
    double n = LinesForMeanWait(wq, *a, h);
    frame.WriteField(LinesOutput, NumberToText(n));
    frame.WriteField(MeanWaitOutput, FormatResult(MeanWait(*a, n, h)));
    WriteWaitProbabilityAndQueueLength(frame, *a, n);
    frame.Focus(TrafficInput);
}

void LinesForQueueLengthCommand(FieldPage& page)
{
    Frame frame(page);
    double lq = NumberFromText(frame.FieldText(QueueLengthInput));
    std::optional<double> a = ReadTraffic(frame, LinesCaption);
    if (!a)
        return;
    double n = LinesForQueueLength(lq, *a);
    frame.WriteField(LinesOutput, NumberToText(n));
    WriteWaitProbabilityAndQueueLength(frame, *a, n);
    frame.Focus(TrafficInput);
}

void LinesForWaitExceedCommand(FieldPage& page)
{
    Frame frame(page);
    std::optional<double> a = ReadTraffic(frame, LinesCaption);
    if (!a)
        return;
    double h = ParseNumber(frame.FieldText(HoldingTimeInput));
    // Without an exponent, as the target beside it, unlike WaitExceedCommand: "2e1" is 2 s here.
    double T = NumberFromText(frame.FieldText(WaitLimitInput));
    double p = NumberFromText(frame.FieldText(WaitExceedInput)) * PercentToFraction;
    double n = LinesForWaitExceed(p, *a, h, T);
    frame.WriteField(LinesOutput, NumberToText(n));
    frame.WriteField(WaitExceedOutput, ProbabilityText(WaitExceedProbability(*a, n, h, T)));
    frame.WriteField(MeanWaitOutput, FormatResult(MeanWait(*a, n, h)));
    WriteWaitProbabilityAndQueueLength(frame, *a, n);
    frame.Focus(TrafficInput);
}

namespace {
constexpr int TrafficAndLinesReads[] = {TrafficInput, LinesInput};
constexpr int MeanWaitReads[] = {TrafficInput, LinesInput, HoldingTimeInput};
constexpr int WaitExceedReads[] = {TrafficInput, LinesInput, HoldingTimeInput, WaitLimitInput};
constexpr int LinesForWaitProbabilityReads[] = {WaitProbabilityInput, TrafficInput};
constexpr int TrafficForWaitProbabilityReads[] = {WaitProbabilityInput, LinesInput};
constexpr int LinesForMeanWaitReads[] = {MeanWaitInput, TrafficInput, HoldingTimeInput};
constexpr int LinesForQueueLengthReads[] = {QueueLengthInput, TrafficInput};
constexpr int LinesForWaitExceedReads[] = {TrafficInput, HoldingTimeInput, WaitLimitInput,
                                           WaitExceedInput};

constexpr int WaitProbabilityWrites[] = {WaitProbabilityOutput, QueueLengthOutput};
constexpr int MeanWaitWrites[] = {MeanWaitOutput, WaitProbabilityOutput, QueueLengthOutput};
constexpr int WaitExceedWrites[] = {WaitExceedOutput, MeanWaitOutput, WaitProbabilityOutput,
                                    QueueLengthOutput};
constexpr int LinesForWaitProbabilityWrites[] = {LinesOutput, WaitProbabilityOutput,
                                                 QueueLengthOutput};
constexpr int TrafficForWaitProbabilityWrites[] = {TrafficOutput, WaitProbabilityOutput,
                                                   QueueLengthOutput};
constexpr int LinesForMeanWaitWrites[] = {LinesOutput, MeanWaitOutput, WaitProbabilityOutput,
                                          QueueLengthOutput};
constexpr int LinesForQueueLengthWrites[] = {LinesOutput, WaitProbabilityOutput, QueueLengthOutput};
constexpr int LinesForWaitExceedWrites[] = {LinesOutput, WaitExceedOutput, MeanWaitOutput,
                                            WaitProbabilityOutput, QueueLengthOutput};

// clang-format off
constexpr CommandRow Rows[] = {
    {"WaitProbabilityCommand", "erlangc", WaitProbabilityCommand, TrafficAndLinesReads, WaitProbabilityWrites, "P(>0), Lq from a, n", nullptr},
    {"MeanWaitCommand", "erlangc-wq", MeanWaitCommand, MeanWaitReads, MeanWaitWrites, "Wq, P(>0), Lq from a, n, h", nullptr},
    {"WaitExceedCommand", "erlangc-pt", WaitExceedCommand, WaitExceedReads, WaitExceedWrites, "P(>T), Wq, P(>0), Lq from a, n, h, T", nullptr},
    {"LinesForWaitProbabilityCommand", "erlangc-lines", LinesForWaitProbabilityCommand, LinesForWaitProbabilityReads, LinesForWaitProbabilityWrites, "n for a target P(>0), from a", nullptr},
    {"TrafficForWaitProbabilityCommand", "erlangc-traffic", TrafficForWaitProbabilityCommand, TrafficForWaitProbabilityReads, TrafficForWaitProbabilityWrites, "a for a target P(>0), from n", nullptr},
    {"LinesForMeanWaitCommand", "erlangc-lines-wq", LinesForMeanWaitCommand, LinesForMeanWaitReads, LinesForMeanWaitWrites, "n for a target Wq, from a, h", nullptr},
    {"LinesForQueueLengthCommand", "erlangc-lines-lq", LinesForQueueLengthCommand, LinesForQueueLengthReads, LinesForQueueLengthWrites, "n for a target Lq, from a", nullptr},
    {"LinesForWaitExceedCommand", "erlangc-lines-pt", LinesForWaitExceedCommand, LinesForWaitExceedReads, LinesForWaitExceedWrites, "n for a target P(>T), from a, h, T", nullptr},
};
// clang-format on
} // namespace

const CommandPage PageCommands = {Title, Fields, Rows, {}, {}};

} // namespace erlangc
