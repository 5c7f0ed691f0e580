#include "exterlangb/exterlangb_commands.h"

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "pageops/memory_page.h"
#include "tests/erlangb/page_log.h"

namespace {

const std::string TargetRange = "目標呼損率範囲(0.01%～99.99%)外 > ";
const std::string RecallRange = "再呼率範囲(0.0%～100.0%)外 > ";
const std::string TrafficOverflow = "呼量オーバーフロー";
const std::string LinesOverflow = "回線数オーバーフロー";
const char* const TargetCaption = "目標呼損率エラー";
const char* const RecallCaption = "再呼率エラー";

struct Inputs {
    const char* command;
    void (*run)();
    std::string traffic, lines, target, recall;
};

void PrintTo(const Inputs& in, std::ostream* os)
{
    *os << in.command << " with traffic \"" << in.traffic << "\", lines \"" << in.lines
        << "\", target \"" << in.target << "\", recall \"" << in.recall.substr(0, 12) << "\"";
}

// A page with the five fields; BlockingOutput shows an earlier result.
class ExtendedPageTest {
protected:
    ExtendedPageTest()
    {
        page.AddFields({TrafficInput, LinesInput, BlockingOutput, TargetBlockingInput, RecallRateInput});
        page.Type(BlockingOutput, "12.345");
        ExtendedErlangBPage = page.Window();
    }
    ~ExtendedPageTest() { ExtendedErlangBPage = nullptr; }

    // Types the inputs as the user would and runs the command.
    void Click(const Inputs& in)
    {
        page.Type(TrafficInput, in.traffic);
        page.Type(LinesInput, in.lines);
        page.Type(TargetBlockingInput, in.target);
        page.Type(RecallRateInput, in.recall);
        in.run();
    }

    MemoryPage page;
};

#define COMMAND(name) #name, name

// ---- Results --------------------------------------------------------------------

struct ResultRow {
    Inputs in;
    std::vector<std::pair<int, std::string>> writes;
    int focus;
};

void PrintTo(const ResultRow& r, std::ostream* os) { PrintTo(r.in, os); }

class ExtendedResult : public ExtendedPageTest, public testing::TestWithParam<ResultRow> {};

TEST_P(ExtendedResult, WritesEachResultAfterTheEmptyTextThenFocuses)
{
    const ResultRow& r = GetParam();
    Click(r.in);
    EXPECT_EQ(EventLog(page), WritesThenFocus(r.writes, r.focus));
}

INSTANTIATE_TEST_SUITE_P(Blocking, ExtendedResult, testing::Values(
    // Recall rates 0 and 100 % are both valid.
    ResultRow{{COMMAND(ExtendedBlockingCommand), "10", "10", "", "0"}, {{BlockingOutput, "21.458"}}, TrafficInput},
    ResultRow{{COMMAND(ExtendedBlockingCommand), "10", "10", "", "50"}, {{BlockingOutput, "28.911"}}, TrafficInput},
    ResultRow{{COMMAND(ExtendedBlockingCommand), "10", "10", "", "100"}, {{BlockingOutput, "53.796"}}, TrafficInput},
    ResultRow{{COMMAND(ExtendedBlockingCommand), "0", "5", "", "50"}, {{BlockingOutput, "0.0"}}, TrafficInput}));

INSTANTIATE_TEST_SUITE_P(Lines, ExtendedResult, testing::Values(
    ResultRow{{COMMAND(ExtendedLinesCommand), "10", "", "1", "0"},
              {{LinesInput, "18"}, {BlockingOutput, "0.714"}}, TrafficInput},
    ResultRow{{COMMAND(ExtendedLinesCommand), "10", "", "1", "50"},
              {{LinesInput, "18"}, {BlockingOutput, "0.736"}}, TrafficInput},
    ResultRow{{COMMAND(ExtendedLinesCommand), "0.5", "", "40", "0"},
              {{LinesInput, "2"}, {BlockingOutput, "7.692"}}, TrafficInput},
    // floor(10a) = 0: no lines, whose blocking is 100 %.
    ResultRow{{COMMAND(ExtendedLinesCommand), "0.05", "", "1", "0"},
              {{LinesInput, "0"}, {BlockingOutput, "100.000"}}, TrafficInput},
    // floor(10a) lines still block more than the target.
    ResultRow{{COMMAND(ExtendedLinesCommand), "0.5", "", "0.01", "0"},
              {{LinesInput, "5"}, {BlockingOutput, "0.016"}}, TrafficInput},
    // The 32-bit target of 0.009 % and 99.991 % passes the range test.
    ResultRow{{COMMAND(ExtendedLinesCommand), "10", "", "0.009", "0"},
              {{LinesInput, "24"}, {BlockingOutput, "0.007"}}, TrafficInput},
    ResultRow{{COMMAND(ExtendedLinesCommand), "10", "", "99.991", "0"},
              {{LinesInput, "2"}, {BlockingOutput, "81.967"}}, TrafficInput},
    // Above 214748364.8 erlangs: still a whole line count.
    ResultRow{{COMMAND(ExtendedLinesCommand), "3e8", "", "90", "0"},
              {{LinesInput, "30000016"}, {BlockingOutput, "90.000"}}, TrafficInput}));

INSTANTIATE_TEST_SUITE_P(Traffic, ExtendedResult, testing::Values(
    ResultRow{{COMMAND(ExtendedTrafficCommand), "", "15", "1", "0"},
              {{TrafficInput, "8.108"}, {BlockingOutput, "1.000"}}, LinesInput},
    ResultRow{{COMMAND(ExtendedTrafficCommand), "", "15", "1", "50"},
              {{TrafficInput, "8.067"}, {BlockingOutput, "1.000"}}, LinesInput},
    ResultRow{{COMMAND(ExtendedTrafficCommand), "", "0", "1", "0"},
              {{TrafficInput, "0.0"}, {BlockingOutput, "100.000"}}, LinesInput},
    ResultRow{{COMMAND(ExtendedTrafficCommand), "", "10", "0.009", "0"},
              {{TrafficInput, "2.229"}, {BlockingOutput, "0.009"}}, LinesInput},
    ResultRow{{COMMAND(ExtendedTrafficCommand), "", "10", "99.991", "0"},
              {{TrafficInput, "100000.000"}, {BlockingOutput, "99.990"}}, LinesInput}));

// ---- Refusals -------------------------------------------------------------------

struct RefusalRow {
    Inputs in;
    std::string message;
    const char* caption;
    int focus;
};

void PrintTo(const RefusalRow& r, std::ostream* os) { PrintTo(r.in, os); }

class ExtendedRefusal : public ExtendedPageTest, public testing::TestWithParam<RefusalRow> {};

TEST_P(ExtendedRefusal, ShowsOneBoxFocusesTheFieldAndWritesNothing)
{
    const RefusalRow& r = GetParam();
    Click(r.in);
    EXPECT_EQ(EventLog(page), BoxThenFocus(r.message, r.caption, r.focus));
    EXPECT_EQ(page.Text(BlockingOutput), "12.345");
}

INSTANTIATE_TEST_SUITE_P(Blocking, ExtendedRefusal, testing::Values(
    RefusalRow{{COMMAND(ExtendedBlockingCommand), "2e18", "10", "", "0"}, TrafficOverflow, "呼損率計算エラー", TrafficInput},
    RefusalRow{{COMMAND(ExtendedBlockingCommand), "10", "2e18", "", "0"}, LinesOverflow, "呼損率計算エラー", LinesInput},
    RefusalRow{{COMMAND(ExtendedBlockingCommand), "10", "10", "", "150"}, RecallRange + "150", RecallCaption, RecallRateInput},
    RefusalRow{{COMMAND(ExtendedBlockingCommand), "10", "10", "", "-0.1"}, RecallRange + "-0.1", RecallCaption, RecallRateInput},
    // Cut to six characters.
    RefusalRow{{COMMAND(ExtendedBlockingCommand), "10", "10", "", "123.4567"}, RecallRange + "123.45", RecallCaption, RecallRateInput},
    // 400 zeros read as 0 × infinity: a rate that is not a number is refused.
    RefusalRow{{COMMAND(ExtendedBlockingCommand), "10", "10", "", std::string(400, '0')}, RecallRange + "0", RecallCaption, RecallRateInput},
    // Traffic, lines, recall rate: in that order.
    RefusalRow{{COMMAND(ExtendedBlockingCommand), "2e18", "2e18", "", "150"}, TrafficOverflow, "呼損率計算エラー", TrafficInput},
    RefusalRow{{COMMAND(ExtendedBlockingCommand), "10", "2e18", "", "150"}, LinesOverflow, "呼損率計算エラー", LinesInput}));

INSTANTIATE_TEST_SUITE_P(Lines, ExtendedRefusal, testing::Values(
    // The whole number text of the 32-bit target in percent.
    RefusalRow{{COMMAND(ExtendedLinesCommand), "10", "", "0.0089", "0"}, TargetRange + "0.00890000010258518", TargetCaption, TargetBlockingInput},
    RefusalRow{{COMMAND(ExtendedLinesCommand), "10", "", "99.992", "0"}, TargetRange + "99.9919950962067", TargetCaption, TargetBlockingInput},
    RefusalRow{{COMMAND(ExtendedLinesCommand), "10", "", "", "0"}, TargetRange + "0", TargetCaption, TargetBlockingInput},
    RefusalRow{{COMMAND(ExtendedLinesCommand), "2e18", "", "1", "0"}, TrafficOverflow, "回線数計算エラー", TrafficInput},
    RefusalRow{{COMMAND(ExtendedLinesCommand), "10", "", "1", "150"}, RecallRange + "150", RecallCaption, RecallRateInput},
    // Target, traffic, recall rate: in that order.
    RefusalRow{{COMMAND(ExtendedLinesCommand), "2e18", "", "0", "150"}, TargetRange + "0", TargetCaption, TargetBlockingInput},
    RefusalRow{{COMMAND(ExtendedLinesCommand), "2e18", "", "1", "150"}, TrafficOverflow, "回線数計算エラー", TrafficInput}));

INSTANTIATE_TEST_SUITE_P(Traffic, ExtendedRefusal, testing::Values(
    // The first six characters of the 32-bit target in percent.
    RefusalRow{{COMMAND(ExtendedTrafficCommand), "", "10", "0.0089", "0"}, TargetRange + "0.0089", TargetCaption, TargetBlockingInput},
    RefusalRow{{COMMAND(ExtendedTrafficCommand), "", "10", "99.992", "0"}, TargetRange + "99.991", TargetCaption, TargetBlockingInput},
    RefusalRow{{COMMAND(ExtendedTrafficCommand), "", "2e18", "1", "0"}, LinesOverflow, "呼量計算エラー", LinesInput},
    RefusalRow{{COMMAND(ExtendedTrafficCommand), "", "10", "1", "-0.1"}, RecallRange + "-0.1", RecallCaption, RecallRateInput},
    // Target, lines, recall rate: in that order.
    RefusalRow{{COMMAND(ExtendedTrafficCommand), "", "2e18", "0", "-0.1"}, TargetRange + "0", TargetCaption, TargetBlockingInput},
    RefusalRow{{COMMAND(ExtendedTrafficCommand), "", "2e18", "1", "-0.1"}, LinesOverflow, "呼量計算エラー", LinesInput}));

TEST(RecallRangeMessage, IsShiftJis)
{
    EXPECT_EQ(RecallRange, "\x8d\xc4\x8c\xc4\x97\xa6\x94\xcd\x88\xcd(0.0%\x81`100.0%)\x8aO > ");
}

}  // namespace
