#include "erlangc/erlangc_commands.h"

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "erlangc/erlangc_frame.h"
#include "tests/command_page.h"
#include "text/sjis.h"

using namespace erlangc;

namespace {

using Texts = std::vector<std::pair<int, std::string>>;

std::vector<int> FieldIds()
{
    std::vector<int> ids;
    for (const PageField& field : Fields)
        ids.push_back(field.id);
    return ids;
}

// The Erlang C page's fourteen fields on an in-memory page, with every
// output showing a stale result so that the clearing can be seen.
class ErlangCCommand : public CommandPageTest, public testing::Test {
protected:
    ErlangCCommand() : CommandPageTest(FieldIds())
    {
        for (size_t i = FirstOutputSlot; i < FieldSlotCount; ++i)
            page.Type(Fields[i].id, "stale");
    }

    void Type(const Texts& typed)
    {
        for (const auto& [id, text] : typed)
            page.Type(id, text);
    }

    // The lines every command's log starts with: the six outputs emptied in
    // slot order.
    static std::vector<std::string> Cleared()
    {
        std::vector<std::string> lines;
        for (size_t i = FirstOutputSlot; i < FieldSlotCount; ++i)
            lines.push_back(SetLine(Fields[i].id, ""));
        return lines;
    }
};

// A row's test name, its command and the texts typed before the click.
struct Inputs {
    const char* name;
    void (*command)(FieldPage& page);
    Texts typed;
};

void PrintTo(const Inputs& in, std::ostream* os)
{
    *os << in.name;
}

// ---- Results ----------------------------------------------------------

// The writes are in the order of writing; every other output stays empty.
using Result = ResultRow<Inputs>;

class CommandResults : public ErlangCCommand, public testing::WithParamInterface<Result> {};

TEST_P(CommandResults, EmptyTheOutputsThenWriteInOrderThenFocus)
{
    const Result& row = GetParam();
    Type(row.in.typed);
    row.in.command(page);

    std::vector<std::string> expected = Cleared();
    for (const auto& [id, text] : row.writes)
        expected.push_back(SetLine(id, text));
    expected.push_back(FocusLine(row.focus));
    EXPECT_EQ(EventLog(page), expected);
    EXPECT_EQ(page.FocusedId(), row.focus);
    for (size_t i = FirstOutputSlot; i < FieldSlotCount; ++i) {
        int id = Fields[i].id;
        std::string shown;
        for (const auto& [written, text] : row.writes)
            if (written == id)
                shown = text;
        EXPECT_EQ(page.Text(id), shown) << "output " << id;
    }
}

// 99,998 blanks and then the number: the whole text is read.
const std::string LongTen = std::string(99998, ' ') + "10";

const Result Results[] = {
    {{"WaitProbability", WaitProbabilityCommand, {{TrafficInput, "10"}, {LinesInput, "15"}}},
     {{WaitProbabilityOutput, "10.204"}, {QueueLengthOutput, "0.204"}},
     TrafficInput},
    {{"WaitProbabilityLongField",
      WaitProbabilityCommand,
      {{TrafficInput, LongTen}, {LinesInput, "15"}}},
     {{WaitProbabilityOutput, "10.204"}, {QueueLengthOutput, "0.204"}},
     TrafficInput},
    {{"WaitProbabilityNoTraffic", WaitProbabilityCommand, {{TrafficInput, ""}, {LinesInput, "15"}}},
     {{WaitProbabilityOutput, "0.0"}, {QueueLengthOutput, "0.0"}},
     TrafficInput},
    // Above the five million of the legends, within the limit.
    {{"WaitProbabilityLarge",
      WaitProbabilityCommand,
      {{TrafficInput, "6000000"}, {LinesInput, "6000010"}}},
     {{WaitProbabilityOutput, "99.489"}, {QueueLengthOutput, "596936.057"}},
     TrafficInput},
    {{"MeanWait",
      MeanWaitCommand,
      {{TrafficInput, "10"}, {LinesInput, "15"}, {HoldingTimeInput, "180"}}},
     {{MeanWaitOutput, "3.674"}, {WaitProbabilityOutput, "10.204"}, {QueueLengthOutput, "0.204"}},
     TrafficInput},
    {{"MeanWaitNoHoldingTime",
      MeanWaitCommand,
      {{TrafficInput, "10"}, {LinesInput, "15"}, {HoldingTimeInput, "abc"}}},
     {{MeanWaitOutput, "0.0"}, {WaitProbabilityOutput, "10.204"}, {QueueLengthOutput, "0.204"}},
     TrafficInput},
    {{"WaitExceed",
      WaitExceedCommand,
      {{TrafficInput, "10"},
       {LinesInput, "15"},
       {HoldingTimeInput, "180"},
       {WaitLimitInput, "20"}}},
     {{WaitExceedOutput, "5.855"},
      {MeanWaitOutput, "3.674"},
      {WaitProbabilityOutput, "10.204"},
      {QueueLengthOutput, "0.204"}},
     TrafficInput},
    // T is read with its exponent here, and without it in the lines search
    // (LinesForWaitExceedPlainLimit).
    {{"WaitExceedExponentLimit",
      WaitExceedCommand,
      {{TrafficInput, "10"},
       {LinesInput, "15"},
       {HoldingTimeInput, "180"},
       {WaitLimitInput, "2e1"}}},
     {{WaitExceedOutput, "5.855"},
      {MeanWaitOutput, "3.674"},
      {WaitProbabilityOutput, "10.204"},
      {QueueLengthOutput, "0.204"}},
     TrafficInput},
    // T = 0, and h = 0, give P(>T) = P(>0).
    {{"WaitExceedNoLimit",
      WaitExceedCommand,
      {{TrafficInput, "10"}, {LinesInput, "15"}, {HoldingTimeInput, "180"}, {WaitLimitInput, "0"}}},
     {{WaitExceedOutput, "10.204"},
      {MeanWaitOutput, "3.674"},
      {WaitProbabilityOutput, "10.204"},
      {QueueLengthOutput, "0.204"}},
     TrafficInput},
    {{"WaitExceedNoHoldingTime",
      WaitExceedCommand,
      {{TrafficInput, "10"}, {LinesInput, "15"}, {HoldingTimeInput, "0"}, {WaitLimitInput, "20"}}},
     {{WaitExceedOutput, "10.204"},
      {MeanWaitOutput, "0.0"},
      {WaitProbabilityOutput, "10.204"},
      {QueueLengthOutput, "0.204"}},
     TrafficInput},
    {{"LinesForWaitProbability",
      LinesForWaitProbabilityCommand,
      {{WaitProbabilityInput, "20"}, {TrafficInput, "10"}}},
     {{LinesOutput, "14"}, {WaitProbabilityOutput, "17.413"}, {QueueLengthOutput, "0.435"}},
     TrafficInput},
    // At the input limit, beyond the 32-bit line counts: the smallest n.
    {{"LinesForWaitProbabilityAtLimit",
      LinesForWaitProbabilityCommand,
      {{WaitProbabilityInput, "20"}, {TrafficInput, "500000000"}}},
     {{LinesOutput, "500023737"},
      {WaitProbabilityOutput, "19.999"},
      {QueueLengthOutput, "4212.698"}},
     TrafficInput},
    // The bounds of the target range are inclusive: 0.01 scales to exactly
    // 0.0001; the typed 99.99 is the top itself.
    {{"LinesForWaitProbabilityBottom",
      LinesForWaitProbabilityCommand,
      {{WaitProbabilityInput, "0.01"}, {TrafficInput, "10"}}},
     {{LinesOutput, "25"}, {WaitProbabilityOutput, "0.005"}, {QueueLengthOutput, "0.0"}},
     TrafficInput},
    {{"LinesForWaitProbabilityTop",
      LinesForWaitProbabilityCommand,
      {{WaitProbabilityInput, "99.99"}, {TrafficInput, "10"}}},
     {{LinesOutput, "11"}, {WaitProbabilityOutput, "68.212"}, {QueueLengthOutput, "6.821"}},
     TrafficInput},
    {{"LinesForWaitProbability9998",
      LinesForWaitProbabilityCommand,
      {{WaitProbabilityInput, "99.98"}, {TrafficInput, "10"}}},
     {{LinesOutput, "11"}, {WaitProbabilityOutput, "68.212"}, {QueueLengthOutput, "6.821"}},
     TrafficInput},
    {{"TrafficForWaitProbability",
      TrafficForWaitProbabilityCommand,
      {{WaitProbabilityInput, "20"}, {LinesInput, "15"}}},
     {{TrafficOutput, "11.093"}, {WaitProbabilityOutput, "20.000"}, {QueueLengthOutput, "0.568"}},
     LinesInput},
    // No lower bound on n: the search ends at its cap, below n where
    // ErlangC is 1 and Lq unbounded.
    {{"TrafficForWaitProbabilityNegativeLines",
      TrafficForWaitProbabilityCommand,
      {{WaitProbabilityInput, "20"}, {LinesInput, "-3"}}},
     {{TrafficOutput, "0.0"},
      {WaitProbabilityOutput, "100.000"},
      {QueueLengthOutput, "9.99999990000000e+030"}},
     LinesInput},
    {{"LinesForMeanWait",
      LinesForMeanWaitCommand,
      {{MeanWaitInput, "10"}, {TrafficInput, "10"}, {HoldingTimeInput, "180"}}},
     {{LinesOutput, "14"},
      {MeanWaitOutput, "7.836"},
      {WaitProbabilityOutput, "17.413"},
      {QueueLengthOutput, "0.435"}},
     TrafficInput},
    {{"LinesForQueueLength",
      LinesForQueueLengthCommand,
      {{QueueLengthInput, "0.5"}, {TrafficInput, "10"}}},
     {{LinesOutput, "14"}, {WaitProbabilityOutput, "17.413"}, {QueueLengthOutput, "0.435"}},
     TrafficInput},
    {{"LinesForQueueLengthNarrow",
      LinesForQueueLengthCommand,
      {{QueueLengthInput, "0.5"}, {TrafficInput, "0.15"}}},
     {{LinesOutput, "1.5"}, {WaitProbabilityOutput, "10.000"}, {QueueLengthOutput, "0.011"}},
     TrafficInput},
    {{"LinesForWaitExceed",
      LinesForWaitExceedCommand,
      {{WaitExceedInput, "10"},
       {TrafficInput, "10"},
       {HoldingTimeInput, "180"},
       {WaitLimitInput, "20"}}},
     {{LinesOutput, "15"},
      {WaitExceedOutput, "5.855"},
      {MeanWaitOutput, "3.674"},
      {WaitProbabilityOutput, "10.204"},
      {QueueLengthOutput, "0.204"}},
     TrafficInput},
    // "2e1" is T = 2 s here: P(>T) as for a T of 2.
    {{"LinesForWaitExceedPlainLimit",
      LinesForWaitExceedCommand,
      {{WaitExceedInput, "10"},
       {TrafficInput, "10"},
       {HoldingTimeInput, "180"},
       {WaitLimitInput, "2e1"}}},
     {{LinesOutput, "15"},
      {WaitExceedOutput, "9.653"},
      {MeanWaitOutput, "3.674"},
      {WaitProbabilityOutput, "10.204"},
      {QueueLengthOutput, "0.204"}},
     TrafficInput},
};

INSTANTIATE_TEST_SUITE_P(ErlangC, CommandResults, testing::ValuesIn(Results),
                         [](const testing::TestParamInfo<Result>& row) {
                             return std::string(row.param.in.name);
                         });

// ---- Refusals ---------------------------------------------------------

using Refusal = RefusalRow<Inputs>;

class CommandRefusals : public ErlangCCommand, public testing::WithParamInterface<Refusal> {};

TEST_P(CommandRefusals, EmptyTheOutputsThenShowTheMessageThenFocus)
{
    const Refusal& row = GetParam();
    Type(row.in.typed);
    row.in.command(page);

    std::vector<std::string> expected = Cleared();
    for (const std::string& line : BoxThenFocus(row.message, row.caption, row.focus))
        expected.push_back(line);
    EXPECT_EQ(EventLog(page), expected);
    ASSERT_TRUE(page.Message());
    EXPECT_EQ(page.Message()->text, row.message);
    EXPECT_EQ(page.FocusedId(), row.focus);
    for (size_t i = FirstOutputSlot; i < FieldSlotCount; ++i)
        EXPECT_EQ(page.Text(Fields[i].id), "");
}

constexpr const char* TrafficOverflow = "呼量オーバーフロー"_sjis;
constexpr const char* LinesOverflow = "回線数オーバーフロー"_sjis;
constexpr const char* TrafficNotBelowLines = "呼量が回線数以上"_sjis;
const std::string Range = "待ち確率範囲(0.01%～99.99%)エラー > "_sjis;
constexpr const char* LinesError = "回線数計算エラー"_sjis;
constexpr const char* TrafficError = "呼量計算エラー"_sjis;

const Refusal Refusals[] = {
    {{"TrafficEqualsLines", WaitProbabilityCommand, {{TrafficInput, "10"}, {LinesInput, "10"}}},
     TrafficNotBelowLines,
     "待ち確率計算エラー"_sjis,
     LinesInput},
    {{"TrafficAboveLines", WaitProbabilityCommand, {{TrafficInput, "10"}, {LinesInput, "9"}}},
     TrafficNotBelowLines,
     "待ち確率計算エラー"_sjis,
     LinesInput},
    // The limit itself passes.
    {{"TrafficAtLimit",
      WaitProbabilityCommand,
      {{TrafficInput, "500000000"}, {LinesInput, "500000000"}}},
     TrafficNotBelowLines,
     "待ち確率計算エラー"_sjis,
     LinesInput},
    {{"TrafficOverLimit",
      WaitProbabilityCommand,
      {{TrafficInput, "500000000.5"}, {LinesInput, "6e8"}}},
     TrafficOverflow,
     "待ち確率計算エラー"_sjis,
     TrafficInput},
    {{"LinesOverLimit", MeanWaitCommand, {{TrafficInput, "10"}, {LinesInput, "6e8"}}},
     LinesOverflow,
     "平均待ち時間計算エラー"_sjis,
     LinesInput},
    // 0 × 10^400 is not a number: refused as an overflow, never computed.
    {{"TrafficNotANumber", WaitProbabilityCommand, {{TrafficInput, "0e400"}, {LinesInput, "10"}}},
     TrafficOverflow,
     "待ち確率計算エラー"_sjis,
     TrafficInput},
    {{"LinesNotANumber", WaitExceedCommand, {{TrafficInput, "10"}, {LinesInput, "0e400"}}},
     LinesOverflow,
     "T秒以上待つ確率計算エラー"_sjis,
     LinesInput},
    {{"WaitExceedTrafficNotBelowLines",
      WaitExceedCommand,
      {{TrafficInput, "10"}, {LinesInput, "10"}}},
     TrafficNotBelowLines,
     "T秒以上待つ確率計算エラー"_sjis,
     LinesInput},
    // The target is checked first.
    {{"LinesTargetZero",
      LinesForWaitProbabilityCommand,
      {{WaitProbabilityInput, "0"}, {TrafficInput, "600000000"}}},
     Range + "0",
     LinesError,
     WaitProbabilityInput},
    {{"LinesTargetBelowRange",
      LinesForWaitProbabilityCommand,
      {{WaitProbabilityInput, "0.009"}, {TrafficInput, "10"}}},
     Range + "0.009",
     LinesError,
     WaitProbabilityInput},
    {{"LinesTargetAboveRange",
      LinesForWaitProbabilityCommand,
      {{WaitProbabilityInput, "99.991"}, {TrafficInput, "10"}}},
     Range + "99.991",
     LinesError,
     WaitProbabilityInput},
    {{"LinesTrafficOverLimit",
      LinesForWaitProbabilityCommand,
      {{WaitProbabilityInput, "20"}, {TrafficInput, "600000000"}}},
     TrafficOverflow,
     LinesError,
     TrafficInput},
    {{"TrafficTargetZero",
      TrafficForWaitProbabilityCommand,
      {{WaitProbabilityInput, "0"}, {LinesInput, "15"}}},
     Range + "0",
     TrafficError,
     WaitProbabilityInput},
    {{"TrafficLinesOverLimit",
      TrafficForWaitProbabilityCommand,
      {{WaitProbabilityInput, "20"}, {LinesInput, "600000000"}}},
     LinesOverflow,
     TrafficError,
     LinesInput},
    {{"TrafficLinesNotANumber",
      TrafficForWaitProbabilityCommand,
      {{WaitProbabilityInput, "20"}, {LinesInput, "0e400"}}},
     LinesOverflow,
     TrafficError,
     LinesInput},
    {{"TrafficNoLines",
      TrafficForWaitProbabilityCommand,
      {{WaitProbabilityInput, "20"}, {LinesInput, "abc"}}},
     "回線数が0"_sjis,
     TrafficError,
     LinesInput},
    {{"MeanWaitTrafficOverLimit",
      LinesForMeanWaitCommand,
      {{MeanWaitInput, "10"}, {TrafficInput, "6e8"}}},
     TrafficOverflow,
     LinesError,
     TrafficInput},
    {{"QueueLengthTrafficOverLimit",
      LinesForQueueLengthCommand,
      {{QueueLengthInput, "1"}, {TrafficInput, "6e8"}}},
     TrafficOverflow,
     LinesError,
     TrafficInput},
    {{"QueueLengthTrafficNotANumber",
      LinesForQueueLengthCommand,
      {{QueueLengthInput, "1"}, {TrafficInput, "0e400"}}},
     TrafficOverflow,
     LinesError,
     TrafficInput},
    // The P(>T) target is never tested, the traffic is.
    {{"WaitExceedTrafficOverLimit",
      LinesForWaitExceedCommand,
      {{WaitExceedInput, "500"}, {TrafficInput, "6e8"}}},
     TrafficOverflow,
     LinesError,
     TrafficInput},
};

INSTANTIATE_TEST_SUITE_P(ErlangC, CommandRefusals, testing::ValuesIn(Refusals),
                         [](const testing::TestParamInfo<Refusal>& row) {
                             return std::string(row.param.in.name);
                         });

TEST_F(ErlangCCommand, RangeMessageIsShiftJis)
{
    Type({{WaitProbabilityInput, "0"}});
    LinesForWaitProbabilityCommand(page);
    ASSERT_TRUE(page.Message());
    EXPECT_EQ(page.Message()->text, "\x91\xd2\x82\xbf\x8a\x6d\x97\xa6\x94\xcd\x88\xcd(0.01%\x81\x60"
                                    "99.99%)"
                                    "\x83\x47\x83\x89\x81\x5b > 0");
}

TEST_F(ErlangCCommand, ClearAllEmptiesEveryFieldAndFocusesTheTraffic)
{
    for (size_t i = 0; i < FirstOutputSlot; ++i)
        page.Type(Fields[i].id, "12");
    ClearAllCommand(page);

    std::vector<std::string> expected = Cleared();
    for (const PageField& slot : Fields)
        expected.push_back(SetLine(slot.id, ""));
    expected.push_back(FocusLine(TrafficInput));
    EXPECT_EQ(EventLog(page), expected);
    for (const PageField& slot : Fields)
        EXPECT_EQ(page.Text(slot.id), "");
}

TEST_F(ErlangCCommand, AnErrorAfterAResultLeavesNoResult)
{
    Type({{TrafficInput, "10"}, {LinesInput, "15"}});
    WaitProbabilityCommand(page);
    page.Type(LinesInput, "5");
    WaitProbabilityCommand(page);
    EXPECT_EQ(page.Text(WaitProbabilityOutput), "");
    EXPECT_EQ(page.Text(QueueLengthOutput), "");
}

} // namespace
