#include "exterlangb/exterlangb_commands.h"

#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "tests/command_page.h"
#include "text/sjis.h"

using namespace erlangb;
using namespace exterlangb;

namespace {

// The text BlockingOutput shows before a command runs.
const std::string EarlierBlocking = "12.345";

const std::string TargetRange = "目標呼損率範囲(0.01%～99.99%)外 > "_sjis;
const std::string RecallRange = "再呼率範囲(0.0%～100.0%)外 > "_sjis;
const std::string TrafficOverflow = "呼量オーバーフロー"_sjis;
const std::string LinesOverflow = "回線数オーバーフロー"_sjis;
const char* const TargetCaption = "目標呼損率エラー"_sjis;
const char* const RecallCaption = "再呼率エラー"_sjis;

struct Inputs {
    const char* command;
    void (*run)(FieldPage& page);
    std::string traffic, lines, target, recall;
};

void PrintTo(const Inputs& in, std::ostream* os)
{
    *os << in.command << " with traffic \"" << in.traffic << "\", lines \"" << in.lines
        << "\", target \"" << in.target << "\", recall \"" << in.recall.substr(0, 12) << "\"";
}

// The extended Erlang B page with its five fields.
class ExtendedPageTest : public CommandPageTest {
protected:
    ExtendedPageTest()
        : CommandPageTest(
              {TrafficInput, LinesInput, BlockingOutput, TargetBlockingInput, RecallRateInput})
    {
        page.Type(BlockingOutput, EarlierBlocking);
    }

    // Types the inputs as the user would and runs the command.
    void Click(const Inputs& in)
    {
        page.Type(TrafficInput, in.traffic);
        page.Type(LinesInput, in.lines);
        page.Type(TargetBlockingInput, in.target);
        page.Type(RecallRateInput, in.recall);
        in.run(page);
    }
};

// ---- Results --------------------------------------------------------------------

using Result = ResultRow<Inputs>;

class ExtendedResult : public ExtendedPageTest, public testing::TestWithParam<Result> {};

TEST_P(ExtendedResult, WritesEachResultAfterTheEmptyTextThenFocuses)
{
    const Result& r = GetParam();
    Click(r.in);
    EXPECT_EQ(EventLog(page), WritesThenFocus(r.writes, r.focus));
}

INSTANTIATE_TEST_SUITE_P(Blocking, ExtendedResult,
                         testing::Values(
                             // Recall rates 0 and 100 % are both valid.
                             Result{{COMMAND(ExtendedBlockingCommand), "10", "10", "", "0"},
                                    {{BlockingOutput, "21.458"}},
                                    TrafficInput},
                             Result{{COMMAND(ExtendedBlockingCommand), "10", "10", "", "50"},
                                    {{BlockingOutput, "28.911"}},
                                    TrafficInput},
                             Result{{COMMAND(ExtendedBlockingCommand), "10", "10", "", "100"},
                                    {{BlockingOutput, "53.796"}},
                                    TrafficInput},
                             Result{{COMMAND(ExtendedBlockingCommand), "0", "5", "", "50"},
                                    {{BlockingOutput, "0.0"}},
                                    TrafficInput}));

INSTANTIATE_TEST_SUITE_P(
    Lines, ExtendedResult,
    testing::Values(Result{{COMMAND(ExtendedLinesCommand), "10", "", "1", "0"},
                           {{LinesInput, "18"}, {BlockingOutput, "0.714"}},
                           TrafficInput},
                    Result{{COMMAND(ExtendedLinesCommand), "10", "", "1", "50"},
                           {{LinesInput, "18"}, {BlockingOutput, "0.736"}},
                           TrafficInput},
                    Result{{COMMAND(ExtendedLinesCommand), "0.5", "", "40", "0"},
                           {{LinesInput, "2"}, {BlockingOutput, "7.692"}},
                           TrafficInput},
                    // floor(10a) = 0: no lines, whose blocking is 100 %.
                    Result{{COMMAND(ExtendedLinesCommand), "0.05", "", "1", "0"},
                           {{LinesInput, "0"}, {BlockingOutput, "100.000"}},
                           TrafficInput},
                    // floor(10a) lines still block more than the target.
                    Result{{COMMAND(ExtendedLinesCommand), "0.5", "", "0.01", "0"},
                           {{LinesInput, "5"}, {BlockingOutput, "0.016"}},
                           TrafficInput},
                    // The 32-bit target of 0.009 % and 99.991 % passes the range test.
                    Result{{COMMAND(ExtendedLinesCommand), "10", "", "0.009", "0"},
                           {{LinesInput, "24"}, {BlockingOutput, "0.007"}},
                           TrafficInput},
                    Result{{COMMAND(ExtendedLinesCommand), "10", "", "99.991", "0"},
                           {{LinesInput, "2"}, {BlockingOutput, "81.967"}},
                           TrafficInput},
                    // Above 214748364.8 erlangs: still a whole line count.
                    Result{{COMMAND(ExtendedLinesCommand), "3e8", "", "90", "0"},
                           {{LinesInput, "30000016"}, {BlockingOutput, "90.000"}},
                           TrafficInput}));

INSTANTIATE_TEST_SUITE_P(
    Traffic, ExtendedResult,
    testing::Values(Result{{COMMAND(ExtendedTrafficCommand), "", "15", "1", "0"},
                           {{TrafficInput, "8.108"}, {BlockingOutput, "1.000"}},
                           LinesInput},
                    Result{{COMMAND(ExtendedTrafficCommand), "", "15", "1", "50"},
                           {{TrafficInput, "8.067"}, {BlockingOutput, "1.000"}},
                           LinesInput},
                    Result{{COMMAND(ExtendedTrafficCommand), "", "0", "1", "0"},
                           {{TrafficInput, "0.0"}, {BlockingOutput, "100.000"}},
                           LinesInput},
                    Result{{COMMAND(ExtendedTrafficCommand), "", "10", "0.009", "0"},
                           {{TrafficInput, "2.229"}, {BlockingOutput, "0.009"}},
                           LinesInput},
                    Result{{COMMAND(ExtendedTrafficCommand), "", "10", "99.991", "0"},
                           {{TrafficInput, "100000.000"}, {BlockingOutput, "99.990"}},
                           LinesInput}));

// ---- Refusals -------------------------------------------------------------------

using Refusal = RefusalRow<Inputs>;

class ExtendedRefusal : public ExtendedPageTest, public testing::TestWithParam<Refusal> {};

TEST_P(ExtendedRefusal, ShowsOneBoxFocusesTheFieldAndWritesNothing)
{
    const Refusal& r = GetParam();
    Click(r.in);
    EXPECT_EQ(EventLog(page), BoxThenFocus(r.message, r.caption, r.focus));
    EXPECT_EQ(page.Text(BlockingOutput), EarlierBlocking);
}

INSTANTIATE_TEST_SUITE_P(
    Blocking, ExtendedRefusal,
    testing::Values(Refusal{{COMMAND(ExtendedBlockingCommand), "2e18", "10", "", "0"},
                            TrafficOverflow,
                            "呼損率計算エラー"_sjis,
                            TrafficInput},
                    Refusal{{COMMAND(ExtendedBlockingCommand), "10", "2e18", "", "0"},
                            LinesOverflow,
                            "呼損率計算エラー"_sjis,
                            LinesInput},
                    // 0 × 10^400 is not a number: refused as an overflow, never computed.
                    Refusal{{COMMAND(ExtendedBlockingCommand), "0e400", "10", "", "0"},
                            TrafficOverflow,
                            "呼損率計算エラー"_sjis,
                            TrafficInput},
                    Refusal{{COMMAND(ExtendedBlockingCommand), "10", "0e400", "", "0"},
                            LinesOverflow,
                            "呼損率計算エラー"_sjis,
                            LinesInput},
                    Refusal{{COMMAND(ExtendedBlockingCommand), "10", "10", "", "150"},
                            RecallRange + "150",
                            RecallCaption,
                            RecallRateInput},
                    Refusal{{COMMAND(ExtendedBlockingCommand), "10", "10", "", "-0.1"},
                            RecallRange + "-0.1",
                            RecallCaption,
                            RecallRateInput},
                    // Cut to six characters.
                    Refusal{{COMMAND(ExtendedBlockingCommand), "10", "10", "", "123.4567"},
                            RecallRange + "123.45",
                            RecallCaption,
                            RecallRateInput},
                    // 400 zeros read as 0 × infinity: a rate that is not a number is refused.
                    Refusal{
                        {COMMAND(ExtendedBlockingCommand), "10", "10", "", std::string(400, '0')},
                        RecallRange + "0",
                        RecallCaption,
                        RecallRateInput},
                    // Traffic, lines, recall rate: in that order.
                    Refusal{{COMMAND(ExtendedBlockingCommand), "2e18", "2e18", "", "150"},
                            TrafficOverflow,
                            "呼損率計算エラー"_sjis,
                            TrafficInput},
                    Refusal{{COMMAND(ExtendedBlockingCommand), "10", "2e18", "", "150"},
                            LinesOverflow,
                            "呼損率計算エラー"_sjis,
                            LinesInput}));

INSTANTIATE_TEST_SUITE_P(Lines, ExtendedRefusal,
                         testing::Values(
                             // The whole number text of the 32-bit target in percent.
                             Refusal{{COMMAND(ExtendedLinesCommand), "10", "", "0.0089", "0"},
                                     TargetRange + "0.00890000010258518",
                                     TargetCaption,
                                     TargetBlockingInput},
                             Refusal{{COMMAND(ExtendedLinesCommand), "10", "", "99.992", "0"},
                                     TargetRange + "99.9919950962067",
                                     TargetCaption,
                                     TargetBlockingInput},
                             Refusal{{COMMAND(ExtendedLinesCommand), "10", "", "", "0"},
                                     TargetRange + "0",
                                     TargetCaption,
                                     TargetBlockingInput},
                             Refusal{{COMMAND(ExtendedLinesCommand), "2e18", "", "1", "0"},
                                     TrafficOverflow,
                                     "回線数計算エラー"_sjis,
                                     TrafficInput},
                             Refusal{{COMMAND(ExtendedLinesCommand), "0e400", "", "1", "0"},
                                     TrafficOverflow,
                                     "回線数計算エラー"_sjis,
                                     TrafficInput},
                             Refusal{{COMMAND(ExtendedLinesCommand), "10", "", "1", "150"},
                                     RecallRange + "150",
                                     RecallCaption,
                                     RecallRateInput},
                             // Target, traffic, recall rate: in that order.
                             Refusal{{COMMAND(ExtendedLinesCommand), "2e18", "", "0", "150"},
                                     TargetRange + "0",
                                     TargetCaption,
                                     TargetBlockingInput},
                             Refusal{{COMMAND(ExtendedLinesCommand), "2e18", "", "1", "150"},
                                     TrafficOverflow,
                                     "回線数計算エラー"_sjis,
                                     TrafficInput}));

INSTANTIATE_TEST_SUITE_P(Traffic, ExtendedRefusal,
                         testing::Values(
                             // The first six characters of the 32-bit target in percent.
                             Refusal{{COMMAND(ExtendedTrafficCommand), "", "10", "0.0089", "0"},
                                     TargetRange + "0.0089",
                                     TargetCaption,
                                     TargetBlockingInput},
                             Refusal{{COMMAND(ExtendedTrafficCommand), "", "10", "99.992", "0"},
                                     TargetRange + "99.991",
                                     TargetCaption,
                                     TargetBlockingInput},
                             Refusal{{COMMAND(ExtendedTrafficCommand), "", "2e18", "1", "0"},
                                     LinesOverflow,
                                     "呼量計算エラー"_sjis,
                                     LinesInput},
                             Refusal{{COMMAND(ExtendedTrafficCommand), "", "0e400", "1", "0"},
                                     LinesOverflow,
                                     "呼量計算エラー"_sjis,
                                     LinesInput},
                             Refusal{{COMMAND(ExtendedTrafficCommand), "", "10", "1", "-0.1"},
                                     RecallRange + "-0.1",
                                     RecallCaption,
                                     RecallRateInput},
                             // Target, lines, recall rate: in that order.
                             Refusal{{COMMAND(ExtendedTrafficCommand), "", "2e18", "0", "-0.1"},
                                     TargetRange + "0",
                                     TargetCaption,
                                     TargetBlockingInput},
                             Refusal{{COMMAND(ExtendedTrafficCommand), "", "2e18", "1", "-0.1"},
                                     LinesOverflow,
                                     "呼量計算エラー"_sjis,
                                     LinesInput}));

TEST(RecallRangeMessage, IsShiftJis)
{
    EXPECT_EQ(RecallRange, "\x8d\xc4\x8c\xc4\x97\xa6\x94\xcd\x88\xcd(0.0%\x81`100.0%)\x8aO > ");
}

} // namespace
