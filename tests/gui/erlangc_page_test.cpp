// The Erlang C page in the real main window, reached by a click on its tab:
// its controls, and its nine buttons with their results, message boxes and
// focus.
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <windows.h>

#include "erlangc/erlangc_frame.h"
#include "shell/shell.h"
#include "tests/gui/calculator_page.h"
#include "tests/gui/gui_harness.h"
#include "text/sjis.h"

using namespace erlangc;

namespace {

using gui::ClickRow;
using gui::ControlRow;

using ErlangCPageTest = gui::CalculatorPageTest<2>;
// Page index 2 is bound here once, so the two row-driven fixtures below differ only in the row
// type that they add.
template <class Row>
using ErlangCPageTestWithParam = gui::CalculatorPageTestWithParam<2, Row>;

// The eight inputs come first, then the six outputs: together they are the fourteen EDIT controls
// of Controls. A new edit field has to be added here as well, or AllFields and the click tests are
// not given it.
constexpr int Fields[] = {
    TrafficInput,          LinesInput,     WaitProbabilityInput, HoldingTimeInput, MeanWaitInput,
    QueueLengthInput,      WaitLimitInput, WaitExceedInput,      TrafficOutput,    LinesOutput,
    WaitProbabilityOutput, MeanWaitOutput, QueueLengthOutput,    WaitExceedOutput};
// The clear button stands beside the eight calculating ones, because it too must run on a click
// and on nothing else.
constexpr int Buttons[] = {ClearAllButton,
                           WaitProbabilityButton,
                           LinesForWaitProbabilityButton,
                           TrafficForWaitProbabilityButton,
                           MeanWaitButton,
                           LinesForMeanWaitButton,
                           LinesForQueueLengthButton,
                           WaitExceedButton,
                           LinesForWaitExceedButton};

// Styles by kind; no control is a tab stop.
constexpr DWORD Label = 0x50000002;  // SS_RIGHT
// The shared 0x50000000 is WS_CHILD with WS_VISIBLE, and the low bits are the type within the
// window class. ExpectControl compares the whole style, so one extra bit such as WS_TABSTOP
// (0x10000) fails a row.
constexpr DWORD Group = 0x50000007;  // BS_GROUPBOX
// Equal to Label only by number: the value 2 means right-aligned both to an edit control and to a
// static one.
constexpr DWORD Field = 0x50000002;  // ES_RIGHT
constexpr DWORD Button = 0x50000000; // BS_PUSHBUTTON
constexpr DWORD Legend = 0x50000000; // SS_LEFT
constexpr DWORD Edge = 0x200;        // WS_EX_CLIENTEDGE, and no WS_EX_ACCEPTFILES

// In creation order.
constexpr ControlRow Controls[] = {
    {1001, "STATIC", "a (erl)", 21, 191, 60, 18, Label, 0},
    {1007, "STATIC", "n", 21, 209, 60, 18, Label, 0},
    {1005, "STATIC", "P(>0) (%)", 21, 229, 63, 18, Label, 0},
    {1000, "STATIC", "h (sec)", 21, 269, 60, 18, Label, 0},
    {1013, "STATIC", "Wq (sec)", 21, 289, 61, 18, Label, 0},
    {1015, "STATIC", "Lq", 21, 249, 60, 18, Label, 0},
    {1016, "STATIC", "T (sec)", 21, 309, 60, 18, Label, 0},
    {1017, "STATIC", "P(>T) (%)", 21, 329, 64, 18, Label, 0},
    {1018, "BUTTON", "入力"_sjis, 16, 177, 200, 175, Group, 0},
    {1011, "EDIT", "", 86, 189, 120, 18, Field, Edge},
    {1006, "EDIT", "", 86, 269, 120, 18, Field, Edge},
    {1009, "EDIT", "", 86, 209, 120, 18, Field, Edge},
    {1019, "EDIT", "", 86, 229, 120, 18, Field, Edge},
    {1004, "EDIT", "", 86, 289, 120, 18, Field, Edge},
    {1014, "EDIT", "", 86, 249, 120, 18, Field, Edge},
    {1020, "EDIT", "", 86, 309, 120, 18, Field, Edge},
    {1021, "EDIT", "", 86, 329, 120, 18, Field, Edge},
    {1022, "STATIC", "a (erl)", 21, 366, 60, 18, Label, 0},
    {1023, "STATIC", "n", 21, 384, 60, 18, Label, 0},
    {1024, "STATIC", "P(>0) (%)", 21, 404, 63, 18, Label, 0},
    {1025, "STATIC", "Wq (sec)", 21, 444, 61, 18, Label, 0},
    {1026, "STATIC", "Lq", 21, 419, 60, 18, Label, 0},
    {1027, "STATIC", "P(>T) (%)", 21, 464, 64, 18, Label, 0},
    {1028, "EDIT", "", 86, 364, 120, 18, Field, Edge},
    {1029, "EDIT", "", 86, 384, 120, 18, Field, Edge},
    {1030, "EDIT", "", 86, 404, 120, 18, Field, Edge},
    {1031, "EDIT", "", 86, 424, 120, 18, Field, Edge},
    {1032, "EDIT", "", 86, 464, 120, 18, Field, Edge},
    {1033, "BUTTON", "出力"_sjis, 16, 355, 200, 135, Group, 0},
    {1034, "EDIT", "", 86, 444, 120, 18, Field, Edge},
    {1008, "BUTTON", "a、n → P(>0)、Lq"_sjis, 221, 222, 135, 20, Button, 0},
    {1003, "BUTTON", "P(>0)、a → n"_sjis, 221, 252, 135, 20, Button, 0},
    {1002, "BUTTON", "P(>0)、n → a"_sjis, 221, 312, 135, 20, Button, 0},
    {1035, "BUTTON", "a、n、h → Wq"_sjis, 221, 357, 135, 20, Button, 0},
    {1036, "BUTTON", "Wq、a、h → n"_sjis, 221, 387, 135, 20, Button, 0},
    {1037, "BUTTON", "Lq、a → n"_sjis, 221, 282, 135, 20, Button, 0},
    {1038, "BUTTON", "a、n、h、T → P(>T)"_sjis, 221, 432, 135, 20, Button, 0},
    {1039, "BUTTON", "P(>T)、a、h、T → n"_sjis, 221, 462, 135, 20, Button, 0},
    {1040, "STATIC", "a：呼量(erl) 入力範囲：5000000以下 <n"_sjis, 31, 17, 256, 15, Legend, 0},
    {1041, "STATIC", "n：回線数 入力範囲：5000000以下 >a"_sjis, 31, 37, 245, 15, Legend, 0},
    {1042, "STATIC", "P(>0)(%)：待ち確率(%)　入力範囲：0.01%～99.9%"_sjis, 31, 57, 305, 15, Legend,
     0},
    {1043, "STATIC", "h：平均保留時間(sec)"_sjis, 31, 77, 144, 15, Legend, 0},
    {1044, "STATIC", "Wq：平均待ち時間(sec)"_sjis, 31, 97, 152, 15, Legend, 0},
    {1045, "STATIC", "Lq：平均待ち行列数"_sjis, 31, 117, 131, 15, Legend, 0},
    {1046, "STATIC", "T：待ち時間(sec)"_sjis, 31, 137, 113, 15, Legend, 0},
    {1047, "STATIC", "P(>T)：T秒以上待つ確率(%)"_sjis, 31, 157, 180, 15, Legend, 0},
    {1048, "BUTTON", "全入出力クリア"_sjis, 221, 182, 135, 20, Button, 0},
};

// Each row of Controls becomes a test with a fixture of its own, so one misplaced control does not
// hide the state of the others.
class ErlangCControl : public ErlangCPageTestWithParam<ControlRow> {};

TEST_P(ErlangCControl, IsCreatedAsListed)
{
    // The font is compared as a handle, not by its look: a second font made with the same face and
    // size would fail here.
    gui::ExpectControl(GetParam(), UiFonts[3]);
}

// With no name generator the tests are numbered by row; gui::PrintTo supplies the identifier,
// class and text that lead from a failure back to its control.
INSTANTIATE_TEST_SUITE_P(ErlangCPage, ErlangCControl, testing::ValuesIn(Controls));

TEST_F(ErlangCPageTest, IsTheThirdTabsPageWithExactlyTheListedControlsInCreationOrder)
{
    // Page windows are numbered from zero, in step with the fixture's index: the third tab has
    // TabWnd2.
    EXPECT_EQ(gui::TextOf(CurrentPage), "TabWnd2");
    std::vector<int> listed;
    for (const ControlRow& row : Controls)
        listed.push_back(row.id);
    // Comparing whole lists catches a missing, an extra and a reordered control at once. The row
    // tests alone look up known identifiers and would not notice an extra child.
    EXPECT_EQ(gui::ChildIds(CurrentPage), listed);
    // In the P(>0) legend, whose identifier no header names, the ideographic
    // space is Shift-JIS 81 40, the "～" 81 60.
    EXPECT_NE(gui::TextOf(gui::Control(1042)).find(")\x81\x40\x93\xfc\x97\xcd"), std::string::npos);
    // The literal is split after \x60 because a hex escape swallows every hex digit that follows
    // it: joined, the nines of 99.9% would become part of the escape. The bytes are spelled out,
    // so this check does not pass through the _sjis conversion that the rows of Controls use.
    EXPECT_NE(gui::TextOf(gui::Control(1042))
                  .find("0.01%\x81\x60"
                        "99.9%"),
              std::string::npos);
}

// A row holds the test's name, the texts set beforehand, the button, the texts expected
// afterwards, the field that ends up with the focus and, for a refused click, the message box's
// text and caption. In the refused rows the focus goes to the field that the message complains
// about.
class ErlangCClick : public ErlangCPageTestWithParam<ClickRow> {};

TEST_P(ErlangCClick, RunsItsCommand)
{
    gui::ExpectClick(GetParam(), Fields);
}

// Outputs of an earlier click, which every command empties first.
const gui::FieldTexts Stale = {{TrafficOutput, "1"},         {LinesOutput, "2"},
                               {WaitProbabilityOutput, "3"}, {MeanWaitOutput, "4"},
                               {QueueLengthOutput, "5"},     {WaitExceedOutput, "6"}};

// Puts the stale outputs behind the typed inputs, so that every output holds text before the
// click. Without them, an output that a command forgot to empty would look the same as one that it
// emptied. The rows pass inputs only, so no field is named twice.
gui::FieldTexts With(gui::FieldTexts typed)
{
    typed.insert(typed.end(), Stale.begin(), Stale.end());
    return typed;
}

// Lists all six outputs as empty and then the ones that the command writes. A written output is
// therefore named twice: for {WaitProbabilityOutput, "10.204"} the list holds "" first and
// "10.204" later, and the later entry is the one meant to hold.
gui::FieldTexts Emptied(gui::FieldTexts written)
{
    gui::FieldTexts shown;
    for (const auto& [id, text] : Stale)
        shown.push_back({id, ""});
    // Has to come after the loop, since the written texts must override the empty ones and not the
    // other way round.
    shown.insert(shown.end(), written.begin(), written.end());
    return shown;
}

// Serves the clear button's row, with "12" before the click and "" after it. Emptied would not do
// there, because it covers the outputs only and the inputs have to be emptied too.
gui::FieldTexts AllFields(const char* text)
{
    gui::FieldTexts texts;
    for (int id : Fields)
        texts.push_back({id, text});
    return texts;
}

// With a = 10 and n = 15, P(>0) is 10.204 %, so Lq = 0.10204 * 10 / (15 - 10) = 0.204 and P(>T) =
// 0.10204 * exp(-5 * 20 / 180) = 5.855 %. The searches for n give the smallest whole number that
// meets the target, and the outputs show the value reached: for 20 %, 13 lines still give 28.5 %
// and 14 give 17.413 %. At 14 lines Wq = 0.17413 * 180 / 4 = 7.836. For P(>T) at most 10 %, 14
// lines give 11.2 %, hence 15.
const ClickRow Clicks[] = {
    {"ClearAll", AllFields("12"), ClearAllButton, AllFields(""), TrafficInput},
    {"WaitProbability", With({{TrafficInput, "10"}, {LinesInput, "15"}}), WaitProbabilityButton,
     Emptied({{WaitProbabilityOutput, "10.204"}, {QueueLengthOutput, "0.204"}}), TrafficInput},
    {"LinesForWaitProbability", With({{WaitProbabilityInput, "20"}, {TrafficInput, "10"}}),
     LinesForWaitProbabilityButton,
     Emptied(
         {{LinesOutput, "14"}, {WaitProbabilityOutput, "17.413"}, {QueueLengthOutput, "0.435"}}),
     TrafficInput},
    {"TrafficForWaitProbability", With({{WaitProbabilityInput, "20"}, {LinesInput, "15"}}),
     TrafficForWaitProbabilityButton,
     Emptied({{TrafficOutput, "11.093"},
              {WaitProbabilityOutput, "20.000"},
              {QueueLengthOutput, "0.568"}}),
     LinesInput},
    {"MeanWait", With({{TrafficInput, "10"}, {LinesInput, "15"}, {HoldingTimeInput, "180"}}),
     MeanWaitButton,
     Emptied({{MeanWaitOutput, "3.674"},
              {WaitProbabilityOutput, "10.204"},
              {QueueLengthOutput, "0.204"}}),
     TrafficInput},
    {"LinesForMeanWait",
     With({{MeanWaitInput, "10"}, {TrafficInput, "10"}, {HoldingTimeInput, "180"}}),
     LinesForMeanWaitButton,
     Emptied({{LinesOutput, "14"},
              {MeanWaitOutput, "7.836"},
              {WaitProbabilityOutput, "17.413"},
              {QueueLengthOutput, "0.435"}}),
     TrafficInput},
    {"LinesForQueueLength", With({{QueueLengthInput, "0.5"}, {TrafficInput, "10"}}),
     LinesForQueueLengthButton,
     Emptied(
         {{LinesOutput, "14"}, {WaitProbabilityOutput, "17.413"}, {QueueLengthOutput, "0.435"}}),
     TrafficInput},
    {"WaitExceed",
     With({{TrafficInput, "10"},
           {LinesInput, "15"},
           {HoldingTimeInput, "180"},
           {WaitLimitInput, "20"}}),
     WaitExceedButton,
     Emptied({{WaitExceedOutput, "5.855"},
              {MeanWaitOutput, "3.674"},
              {WaitProbabilityOutput, "10.204"},
              {QueueLengthOutput, "0.204"}}),
     TrafficInput},
    {"LinesForWaitExceed",
     With({{WaitExceedInput, "10"},
           {TrafficInput, "10"},
           {HoldingTimeInput, "180"},
           {WaitLimitInput, "20"}}),
     LinesForWaitExceedButton,
     Emptied({{LinesOutput, "15"},
              {WaitExceedOutput, "5.855"},
              {MeanWaitOutput, "3.674"},
              {WaitProbabilityOutput, "10.204"},
              {QueueLengthOutput, "0.204"}}),
     TrafficInput},
    // A refused click leaves every output empty.
    {"TrafficNotBelowLines", With({{TrafficInput, "10"}, {LinesInput, "10"}}),
     WaitProbabilityButton, Emptied({}), LinesInput, "呼量が回線数以上"_sjis,
     "待ち確率計算エラー"_sjis},
    {"NoLines", With({{WaitProbabilityInput, "20"}, {LinesInput, "abc"}}),
     TrafficForWaitProbabilityButton, Emptied({}), LinesInput, "回線数が0"_sjis,
     "呼量計算エラー"_sjis},
    {"TargetOutOfRange", With({{WaitProbabilityInput, "99.991"}, {TrafficInput, "10"}}),
     LinesForWaitProbabilityButton, Emptied({}), WaitProbabilityInput,
     "待ち確率範囲(0.01%～99.99%)エラー > 99.991"_sjis, "回線数計算エラー"_sjis},
    {"MeanWaitLinesOverLimit", With({{TrafficInput, "10"}, {LinesInput, "6e8"}}), MeanWaitButton,
     Emptied({}), LinesInput, "回線数オーバーフロー"_sjis, "平均待ち時間計算エラー"_sjis},
    {"WaitExceedTrafficOverLimit", With({{TrafficInput, "500000000.5"}, {LinesInput, "6e8"}}),
     WaitExceedButton, Emptied({}), TrafficInput, "呼量オーバーフロー"_sjis,
     "T秒以上待つ確率計算エラー"_sjis},
};

// The row's name becomes part of the test's name, so it must be unique in the table and free of
// spaces and punctuation, as GoogleTest requires.
INSTANTIATE_TEST_SUITE_P(ErlangCPage, ErlangCClick, testing::ValuesIn(Clicks),
                         [](const auto& row) { return std::string(row.param.name); });

// Texts for which every command would write results or clear the page.
TEST_F(ErlangCPageTest, OtherNotificationsAndIdentifiersRunNothing)
{
    // The first entry spells out std::pair so that the list's element type can be deduced; the
    // bare braces after it convert to that type. The values fit together: a = 10 is below n = 15,
    // and each target lies within its range.
    for (auto [id, text] : {std::pair{TrafficInput, "10"},
                            {LinesInput, "15"},
                            {WaitProbabilityInput, "20"},
                            {HoldingTimeInput, "180"},
                            {MeanWaitInput, "10"},
                            {QueueLengthInput, "0.5"},
                            {WaitLimitInput, "20"},
                            {WaitExceedInput, "10"}})
        gui::SetText(gui::Control(id), text);
    // All eight inputs are filled by now, so a stray run of the clear command would show as well
    // as a stray calculation.
    gui::ExpectOnlyClicksRunCommands(Buttons, Fields);
}

} // namespace
