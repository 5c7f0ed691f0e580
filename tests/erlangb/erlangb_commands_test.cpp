#include "erlangb/erlangb_commands.h"

#include <limits>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "numtext/numtext.h"
#include "tests/command_page.h"
#include "text/sjis.h"

using namespace erlangb;

namespace {

// The text BlockingOutput shows before a command runs.
const std::string EarlierBlocking = "12.345";

const std::string TargetRange = "目標呼損率範囲(0.01%～99.99%)外 > "_sjis;
const std::string TrafficOverflow = "呼量オーバーフロー"_sjis;
const std::string LinesOverflow = "回線数オーバーフロー"_sjis;

struct Inputs {
    const char* command;
    void (*run)(FieldPage& page);
    std::string traffic, lines, target;
};

void PrintTo(const Inputs& in, std::ostream* os)
{
    *os << in.command << " with traffic \"" << in.traffic.substr(0, 12) << "\", lines \""
        << in.lines.substr(0, 12) << "\", target \"" << in.target.substr(0, 12) << "\"";
}

// The Erlang B page with its four fields.
class ErlangBPageTest : public CommandPageTest {
protected:
    ErlangBPageTest()
        : CommandPageTest({TrafficInput, LinesInput, BlockingOutput, TargetBlockingInput})
    {
        page.Type(BlockingOutput, EarlierBlocking);
    }

    // Types the inputs as the user would and runs the command.
    void Click(const Inputs& in)
    {
        page.Type(TrafficInput, in.traffic);
        page.Type(LinesInput, in.lines);
        page.Type(TargetBlockingInput, in.target);
        in.run(page);
    }
};

// ---- Results --------------------------------------------------------------------

using Result = ResultRow<Inputs>;

class ErlangBResult : public ErlangBPageTest, public testing::TestWithParam<Result> {};

TEST_P(ErlangBResult, WritesEachResultAfterTheEmptyTextThenFocuses)
{
    const Result& r = GetParam();
    Click(r.in);
    EXPECT_EQ(EventLog(page), WritesThenFocus(r.writes, r.focus));
}

INSTANTIATE_TEST_SUITE_P(
    Blocking, ErlangBResult,
    testing::Values(
        Result{
            {COMMAND(BlockingCommand), "1", "1", ""}, {{BlockingOutput, "50.000"}}, TrafficInput},
        Result{
            {COMMAND(BlockingCommand), "10", "10", ""}, {{BlockingOutput, "21.458"}}, TrafficInput},
        Result{
            {COMMAND(BlockingCommand), "5", "2.5", ""}, {{BlockingOutput, "60.606"}}, TrafficInput},
        Result{
            {COMMAND(BlockingCommand), "5", "0", ""}, {{BlockingOutput, "100.000"}}, TrafficInput},
        Result{
            {COMMAND(BlockingCommand), "5", "", ""}, {{BlockingOutput, "100.000"}}, TrafficInput},
        Result{{COMMAND(BlockingCommand), "0", "3", ""}, {{BlockingOutput, "0.0"}}, TrafficInput},
        // 1e18 as a 32-bit float lies just below 1e18.
        Result{{COMMAND(BlockingCommand), "1e18", "1", ""},
               {{BlockingOutput, "100.000"}},
               TrafficInput}));

INSTANTIATE_TEST_SUITE_P(
    Traffic, ErlangBResult,
    testing::Values(Result{{COMMAND(TrafficCommand), "", "10", "1"},
                           {{TrafficInput, "4.461"}, {BlockingOutput, "1.000"}},
                           LinesInput},
                    Result{{COMMAND(TrafficCommand), "", "10", "0.01"},
                           {{TrafficInput, "2.260"}, {BlockingOutput, "0.010"}},
                           LinesInput},
                    Result{{COMMAND(TrafficCommand), "", "10", "99.99"},
                           {{TrafficInput, "99951.172"}, {BlockingOutput, "99.990"}},
                           LinesInput},
                    // Never reached: every iteration is used and the upper start shown.
                    Result{{COMMAND(TrafficCommand), "", "10", "99.9905"},
                           {{TrafficInput, "100000.000"}, {BlockingOutput, "99.990"}},
                           LinesInput},
                    Result{{COMMAND(TrafficCommand), "", "0", "1"},
                           {{TrafficInput, "0.0"}, {BlockingOutput, "100.000"}},
                           LinesInput}));

INSTANTIATE_TEST_SUITE_P(Lines, ErlangBResult,
                         testing::Values(Result{{COMMAND(LinesCommand), "10", "", "1"},
                                                {{LinesInput, "18"}, {BlockingOutput, "0.714"}},
                                                TrafficInput},
                                         Result{{COMMAND(LinesCommand), "100", "", "1"},
                                                {{LinesInput, "117"}, {BlockingOutput, "0.979"}},
                                                TrafficInput},
                                         Result{{COMMAND(LinesCommand), "1", "", "50"},
                                                {{LinesInput, "2"}, {BlockingOutput, "20.000"}},
                                                TrafficInput},
                                         // The upper start caps the answer above the target.
                                         Result{{COMMAND(LinesCommand), "0.1", "", "0.1"},
                                                {{LinesInput, "1"}, {BlockingOutput, "9.091"}},
                                                TrafficInput},
                                         Result{{COMMAND(LinesCommand), "0.05", "", "1"},
                                                {{LinesInput, "0"}, {BlockingOutput, "100.000"}},
                                                TrafficInput},
                                         Result{{COMMAND(LinesCommand), "10", "", "0.01"},
                                                {{LinesInput, "24"}, {BlockingOutput, "0.007"}},
                                                TrafficInput},
                                         Result{{COMMAND(LinesCommand), "10", "", "99.99"},
                                                {{LinesInput, "2"}, {BlockingOutput, "81.967"}},
                                                TrafficInput},
                                         // A field is read whole, however long its text.
                                         Result{{COMMAND(LinesCommand),
                                                 std::string(5000, ' ') + "10", "", "1"},
                                                {{LinesInput, "18"}, {BlockingOutput, "0.714"}},
                                                TrafficInput}));

class ErlangBNegativeTraffic : public ErlangBPageTest, public testing::Test {};

TEST_F(ErlangBNegativeTraffic, ShowsAnInfiniteBlockingAsTheResultTextHasIt)
{
    // −1 erlang on one line makes the sum of ErlangB exactly 0.
    Click({COMMAND(BlockingCommand), "-1", "1", ""});
    std::string infinite = FormatResult(std::numeric_limits<double>::infinity());
    EXPECT_EQ(EventLog(page), WritesThenFocus({{BlockingOutput, infinite}}, TrafficInput));
}

// ---- Refusals -------------------------------------------------------------------

using Refusal = RefusalRow<Inputs>;

class ErlangBRefusal : public ErlangBPageTest, public testing::TestWithParam<Refusal> {};

TEST_P(ErlangBRefusal, ShowsOneBoxFocusesTheFieldAndWritesNothing)
{
    const Refusal& r = GetParam();
    Click(r.in);
    EXPECT_EQ(EventLog(page), BoxThenFocus(r.message, r.caption, r.focus));
    EXPECT_EQ(page.Text(BlockingOutput), EarlierBlocking);
}

INSTANTIATE_TEST_SUITE_P(
    Blocking, ErlangBRefusal,
    testing::Values(Refusal{{COMMAND(BlockingCommand), "2e18", "1", ""},
                            TrafficOverflow,
                            "呼損率計算エラー"_sjis,
                            TrafficInput},
                    Refusal{{COMMAND(BlockingCommand), "1e39", "1", ""},
                            TrafficOverflow,
                            "呼損率計算エラー"_sjis,
                            TrafficInput},
                    Refusal{{COMMAND(BlockingCommand), "1", "2e18", ""},
                            LinesOverflow,
                            "呼損率計算エラー"_sjis,
                            LinesInput},
                    // 0 × 10^400 is not a number: refused as an overflow, never computed.
                    Refusal{{COMMAND(BlockingCommand), "0e400", "1", ""},
                            TrafficOverflow,
                            "呼損率計算エラー"_sjis,
                            TrafficInput},
                    Refusal{{COMMAND(BlockingCommand), "1", "0e400", ""},
                            LinesOverflow,
                            "呼損率計算エラー"_sjis,
                            LinesInput},
                    // The traffic is tested first.
                    Refusal{{COMMAND(BlockingCommand), "2e18", "2e18", ""},
                            TrafficOverflow,
                            "呼損率計算エラー"_sjis,
                            TrafficInput}));

INSTANTIATE_TEST_SUITE_P(
    Traffic, ErlangBRefusal,
    testing::Values(Refusal{{COMMAND(TrafficCommand), "", "10", "0.009"},
                            TargetRange + "0.009",
                            "目標呼損率エラー"_sjis,
                            TargetBlockingInput},
                    Refusal{{COMMAND(TrafficCommand), "", "10", "99.991"},
                            TargetRange + "99.991",
                            "目標呼損率エラー"_sjis,
                            TargetBlockingInput},
                    Refusal{{COMMAND(TrafficCommand), "", "10", "100"},
                            TargetRange + "100",
                            "目標呼損率エラー"_sjis,
                            TargetBlockingInput},
                    Refusal{{COMMAND(TrafficCommand), "", "10", ""},
                            TargetRange + "0",
                            "目標呼損率エラー"_sjis,
                            TargetBlockingInput},
                    // Cut to six characters.
                    Refusal{{COMMAND(TrafficCommand), "", "10", "123.456"},
                            TargetRange + "123.45",
                            "目標呼損率エラー"_sjis,
                            TargetBlockingInput},
                    // 400 zeros read as 0 × infinity, not a number: out of range.
                    Refusal{{COMMAND(TrafficCommand), "", "10", std::string(400, '0')},
                            TargetRange + "0",
                            "目標呼損率エラー"_sjis,
                            TargetBlockingInput},
                    Refusal{{COMMAND(TrafficCommand), "", "2e18", "1"},
                            LinesOverflow,
                            "呼量計算エラー"_sjis,
                            LinesInput},
                    Refusal{{COMMAND(TrafficCommand), "", "0e400", "1"},
                            LinesOverflow,
                            "呼量計算エラー"_sjis,
                            LinesInput},
                    // The target is tested first.
                    Refusal{{COMMAND(TrafficCommand), "", "2e18", "0"},
                            TargetRange + "0",
                            "目標呼損率エラー"_sjis,
                            TargetBlockingInput}));

INSTANTIATE_TEST_SUITE_P(Lines, ErlangBRefusal,
                         testing::Values(Refusal{{COMMAND(LinesCommand), "10", "", "0.009"},
                                                 TargetRange + "0.009",
                                                 "目標呼損率エラー"_sjis,
                                                 TargetBlockingInput},
                                         Refusal{{COMMAND(LinesCommand), "10", "", "99.991"},
                                                 TargetRange + "99.991",
                                                 "目標呼損率エラー"_sjis,
                                                 TargetBlockingInput},
                                         // The whole number text.
                                         Refusal{{COMMAND(LinesCommand), "10", "", "123.456"},
                                                 TargetRange + "123.456",
                                                 "目標呼損率エラー"_sjis,
                                                 TargetBlockingInput},
                                         Refusal{{COMMAND(LinesCommand), "10", "",
                                                  std::string(400, '0')},
                                                 TargetRange + "0",
                                                 "目標呼損率エラー"_sjis,
                                                 TargetBlockingInput},
                                         Refusal{{COMMAND(LinesCommand), "2e18", "", "1"},
                                                 TrafficOverflow,
                                                 "回線数計算エラー"_sjis,
                                                 TrafficInput},
                                         // Once answered "0" lines at a blocking of 100 %.
                                         Refusal{{COMMAND(LinesCommand), "0e400", "", "1"},
                                                 TrafficOverflow,
                                                 "回線数計算エラー"_sjis,
                                                 TrafficInput},
                                         Refusal{{COMMAND(LinesCommand), "2e18", "", "0"},
                                                 TargetRange + "0",
                                                 "目標呼損率エラー"_sjis,
                                                 TargetBlockingInput}));

TEST(TargetRangeMessage, IsShiftJis)
{
    EXPECT_EQ(TargetRange,
              "\x96\xda\x95W\x8c\xc4\x91\xb9\x97\xa6\x94\xcd\x88\xcd(0.01%\x81`99.99%)\x8aO > ");
}

} // namespace
