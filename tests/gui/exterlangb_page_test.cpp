// The extended Erlang B page in the real main window, reached by a click on
// its tab: its controls, and its three buttons with their results, message
// boxes and focus.
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <windows.h>

#include "erlangb/erlangb_controls.h"
#include "exterlangb/exterlangb_commands.h"
#include "shell/shell.h"
#include "tests/gui/calculator_page.h"
#include "tests/gui/gui_harness.h"
#include "text/sjis.h"

namespace {

using namespace erlangb;
using namespace exterlangb;
using gui::ClickRow;
using gui::ControlRow;

using ExtendedPage = gui::CalculatorPageTest<1>;
// The page index 1 must stay the same as in ExtendedPage, or the row tests would open another tab
// than the plain ones.
template <class Row>
using ExtendedPageWithParam = gui::CalculatorPageTestWithParam<1, Row>;

// Three of these fields also receive results: besides BlockingOutput, the line search writes
// LinesInput and the traffic search writes TrafficInput.
constexpr int Fields[] = {TrafficInput, LinesInput, BlockingOutput, TargetBlockingInput,
                          RecallRateInput};
constexpr int Buttons[] = {BlockingButton, LinesFromTrafficButton, TrafficFromLinesButton};

// In creation order, which is not the order of the identifiers.
constexpr ControlRow Controls[] = {
    {1012, "STATIC", "呼量：a(アーラン)"_sjis, 32, 98, 115, 18, 0x50000002, 0},
    {1011, "EDIT", "", 152, 98, 170, 18, 0x50010082, 0x200},
    {1010, "STATIC", "回線数：n(回線)"_sjis, 32, 128, 115, 18, 0x50000002, 0},
    {1009, "EDIT", "", 152, 128, 170, 18, 0x50010082, 0x200},
    {1008, "BUTTON", "呼量：a 、回線数：n -＞呼損率：B "_sjis, 57, 218, 250, 20, 0x50000000, 0},
    {1007, "STATIC", "計算呼損率：B(%)"_sjis, 32, 68, 115, 18, 0x50000002, 0},
    {1006, "EDIT", "", 152, 67, 170, 18, 0x50010082, 0x200},
    {1005, "STATIC", "目標呼損率(%)"_sjis, 32, 158, 115, 18, 0x50000002, 0},
    {1004, "EDIT", "", 152, 158, 170, 18, 0x50010002, 0x200},
    {1003, "BUTTON", "呼量：a 、目標呼損率 -＞回線数：n"_sjis, 57, 248, 250, 20, 0x50000000, 0},
    {1002, "BUTTON", "目標呼損率、回線数：n -＞呼量：a"_sjis, 57, 278, 250, 20, 0x50000000, 0},
    {1001, "STATIC", "・目標呼損率は、0.01%～99.99%の範囲で指定"_sjis, 31, 18, 300, 18, 0x50000000,
     0},
    {1000, "STATIC", "・数値をセットして下のボタンをクリックして計算"_sjis, 31, 38, 300, 18,
     0x50000000, 0},
    {1013, "STATIC", "再呼率：r(%)"_sjis, 32, 188, 115, 18, 0x50000002, 0},
    {1014, "EDIT", "", 152, 188, 170, 18, 0x50010082, 0x200},
};

// Every listed control is tested by itself, so a failure names one row and the remaining rows
// still run.
class ExtendedControl : public ExtendedPageWithParam<ControlRow> {};

TEST_P(ExtendedControl, IsCreatedAsListed)
{
    // This page is expected to use the font handle in slot 2, where the Erlang C page uses slot 3.
    gui::ExpectControl(GetParam(), UiFonts[2]);
}

INSTANTIATE_TEST_SUITE_P(ExtendedErlangBPage, ExtendedControl, testing::ValuesIn(Controls));

TEST_F(ExtendedPage, IsTheSecondTabsPageWithExactlyTheListedControlsInCreationOrder)
{
    EXPECT_EQ(gui::TextOf(CurrentPage), "TabWnd1");
    std::vector<int> listed;
    for (const ControlRow& row : Controls)
        listed.push_back(row.id);
    // The order matters as much as the set: the list starts with 1012 and ends with 1000, 1013,
    // 1014, so a sorted list of the same identifiers would fail.
    EXPECT_EQ(gui::ChildIds(CurrentPage), listed);
    // The range note's "～" is Shift-JIS 81 60.
    EXPECT_NE(gui::TextOf(gui::Control(RangeNote))
                  .find("0.01%\x81\x60"
                        "99.99%"),
              std::string::npos);
}

// Rows list only the fields that matter to them. An accepted click names the results it writes; a
// refused one has an empty result list and gives the message box's text and caption instead.
class ExtendedClick : public ExtendedPageWithParam<ClickRow> {};

TEST_P(ExtendedClick, RunsItsCommand)
{
    gui::ExpectClick(GetParam(), Fields);
}

// Blocked calls that are repeated add to the traffic. At a = 10, n = 10 and r = 50 %, B = 28.911 %
// belongs to 10 / (1 - 0.5 * 0.28911) = 11.69 erlangs offered, against 21.458 % without repeats.
// For 1 %, 17 lines still block 1.295 % and 18 block 0.714 %, so 18 is the answer. The digits in
// 0.00890000010258518 come from holding 0.0089 / 100 in single precision and multiplying it by 100
// again, so a change of type or of order there changes the message.
const ClickRow Clicks[] = {
    {"BlockingWithoutRecalls",
     {{TrafficInput, "10"}, {LinesInput, "10"}, {RecallRateInput, "0"}},
     BlockingButton,
     {{BlockingOutput, "21.458"}},
     TrafficInput},
    {"BlockingWithHalfRecalled",
     {{TrafficInput, "10"}, {LinesInput, "10"}, {RecallRateInput, "50"}},
     BlockingButton,
     {{BlockingOutput, "28.911"}},
     TrafficInput},
    {"LinesForTenErlangsAtOnePercent",
     {{TrafficInput, "10"}, {TargetBlockingInput, "1"}, {RecallRateInput, "0"}},
     LinesFromTrafficButton,
     {{LinesInput, "18"}, {BlockingOutput, "0.714"}},
     TrafficInput},
    {"TrafficOfFifteenLinesAtOnePercent",
     {{LinesInput, "15"}, {TargetBlockingInput, "1"}, {RecallRateInput, "50"}},
     TrafficFromLinesButton,
     {{TrafficInput, "8.067"}, {BlockingOutput, "1.000"}},
     LinesInput},
    // A refused click leaves the earlier result standing.
    {"BlockingRecallRateOutOfRange",
     {{TrafficInput, "10"},
      {LinesInput, "10"},
      {BlockingOutput, "12.345"},
      {RecallRateInput, "150"}},
     BlockingButton,
     {},
     RecallRateInput,
     "再呼率範囲(0.0%～100.0%)外 > 150"_sjis,
     "再呼率エラー"_sjis},
    {"LinesTargetOutOfRange",
     {{TrafficInput, "10"}, {TargetBlockingInput, "0.0089"}, {RecallRateInput, "0"}},
     LinesFromTrafficButton,
     {},
     TargetBlockingInput,
     "目標呼損率範囲(0.01%～99.99%)外 > 0.00890000010258518"_sjis,
     "目標呼損率エラー"_sjis},
    {"LinesTrafficOverflow",
     {{TrafficInput, "2e18"}, {TargetBlockingInput, "1"}, {RecallRateInput, "0"}},
     LinesFromTrafficButton,
     {},
     TrafficInput,
     "呼量オーバーフロー"_sjis,
     "回線数計算エラー"_sjis},
    {"TrafficLinesOverflow",
     {{LinesInput, "2e18"}, {TargetBlockingInput, "1"}, {RecallRateInput, "0"}},
     TrafficFromLinesButton,
     {},
     LinesInput,
     "回線数オーバーフロー"_sjis,
     "呼量計算エラー"_sjis},
    {"TrafficRecallRateBelowRange",
     {{LinesInput, "15"}, {TargetBlockingInput, "1"}, {RecallRateInput, "-0.1"}},
     TrafficFromLinesButton,
     {},
     RecallRateInput,
     "再呼率範囲(0.0%～100.0%)外 > -0.1"_sjis,
     "再呼率エラー"_sjis},
};

// Row names end up in the test names, so two rows must not share one.
INSTANTIATE_TEST_SUITE_P(ExtendedErlangBPage, ExtendedClick, testing::ValuesIn(Clicks),
                         [](const auto& row) { return std::string(row.param.name); });

// Texts for which each of the three commands would write a result.
TEST_F(ExtendedPage, OtherNotificationsAndIdentifiersRunNothing)
{
    // A recall rate of 0 is a valid input, not a missing one, and all four values are in range, so
    // none of the three commands would stop at a message box.
    for (auto [id, text] : {std::pair{TrafficInput, "10"},
                            {LinesInput, "10"},
                            {TargetBlockingInput, "1"},
                            {RecallRateInput, "0"}})
        gui::SetText(gui::Control(id), text);
    // Since LinesInput and TrafficInput are both inputs and results, a stray search would
    // overwrite the "10" set above.
    gui::ExpectOnlyClicksRunCommands(Buttons, Fields);
}

} // namespace
