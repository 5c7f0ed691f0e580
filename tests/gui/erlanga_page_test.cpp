// The call-centre page in the real main window, reached by a click on its
// tab: its controls, that each text fits its control in the page's font and
// that no two controls overlap; its buttons with their results, message
// boxes and focus, against the batch program given the same texts.
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <windows.h>

#include "erlanga/erlanga_page.h"
#include "numtext/exact_text.h"
#include "numtext/numtext.h"
#include "shell/shell.h"
#include "tests/gui/calculator_page.h"
#include "tests/gui/gui_harness.h"
#include "text/sjis.h"

using namespace erlanga;

namespace {

using gui::ClickRow;
using gui::ControlRow;

using ErlangAPageTest = gui::CalculatorPageTest<3>;
template <class Row>
using ErlangAPageTestWithParam = gui::CalculatorPageTestWithParam<3, Row>;

// Styles by kind, as on the Erlang C page: no control is a tab stop.
constexpr DWORD Label = 0x50000002;  // SS_RIGHT
constexpr DWORD Group = 0x50000007;  // BS_GROUPBOX
constexpr DWORD Field = 0x50000002;  // ES_RIGHT
constexpr DWORD List = 0x50000003;   // CBS_DROPDOWNLIST
constexpr DWORD Button = 0x50000000; // BS_PUSHBUTTON
constexpr DWORD Legend = 0x50000000; // SS_LEFT
constexpr DWORD Edge = 0x200;        // WS_EX_CLIENTEDGE

// In creation order, which is the order on screen.
constexpr ControlRow Controls[] = {
    {2080, "BUTTON", "入力"_sjis, 6, 2, 222, 158, Group, 0},
    {2050, "STATIC", "呼数"_sjis, 10, 18, 128, 18, Label, 0},
    {2001, "EDIT", "", 142, 16, 80, 18, Field, Edge},
    {2051, "STATIC", "集計時間 (sec)"_sjis, 10, 38, 128, 18, Label, 0},
    {2002, "EDIT", "", 142, 36, 80, 18, Field, Edge},
    {2052, "STATIC", "呼量 a (erl)"_sjis, 10, 58, 128, 18, Label, 0},
    {2003, "EDIT", "", 142, 56, 80, 18, Field, Edge},
    {2053, "STATIC", "平均処理時間 (sec)"_sjis, 10, 78, 128, 18, Label, 0},
    {2004, "EDIT", "", 142, 76, 80, 18, Field, Edge},
    {2054, "STATIC", "平均待ち許容時間 (sec)"_sjis, 10, 98, 128, 18, Label, 0},
    {2005, "EDIT", "", 142, 96, 80, 18, Field, Edge},
    {2055, "STATIC", "オペレーター数 n"_sjis, 10, 118, 128, 18, Label, 0},
    {2006, "EDIT", "", 142, 116, 80, 18, Field, Edge},
    {2056, "STATIC", "基準時間 T (sec)"_sjis, 10, 138, 128, 18, Label, 0},
    {2007, "EDIT", "", 142, 136, 80, 18, Field, Edge},
    {2081, "BUTTON", "目標"_sjis, 6, 162, 354, 140, Group, 0},
    {2057, "STATIC", "目標サービスレベル (%)"_sjis, 10, 178, 128, 18, Label, 0},
    {2008, "EDIT", "", 142, 176, 80, 18, Field, Edge},
    {2058, "STATIC", "サービスレベル定義"_sjis, 10, 200, 128, 18, Label, 0},
    // Closed: the height of its selection field.
    {2009, "COMBOBOX", "放棄を未達成とする"_sjis, 142, 196, 212, 21, List, 0},
    {2059, "STATIC", "放棄率上限 (%)"_sjis, 10, 222, 128, 18, Label, 0},
    {2010, "EDIT", "", 142, 220, 80, 18, Field, Edge},
    {2060, "STATIC", "平均応答時間上限 (sec)"_sjis, 10, 242, 128, 18, Label, 0},
    {2011, "EDIT", "", 142, 240, 80, 18, Field, Edge},
    {2061, "STATIC", "稼働率上限 (%)"_sjis, 10, 262, 128, 18, Label, 0},
    {2012, "EDIT", "", 142, 260, 80, 18, Field, Edge},
    {2062, "STATIC", "シュリンケージ (%)"_sjis, 10, 282, 128, 18, Label, 0},
    {2013, "EDIT", "", 142, 280, 80, 18, Field, Edge},
    {2082, "BUTTON", "出力"_sjis, 6, 304, 222, 178, Group, 0},
    {2063, "STATIC", "オペレーター数 n"_sjis, 10, 320, 128, 18, Label, 0},
    {2040, "EDIT", "", 142, 318, 80, 18, Field, Edge},
    {2064, "STATIC", "必要要員数"_sjis, 10, 340, 128, 18, Label, 0},
    {2030, "EDIT", "", 142, 338, 80, 18, Field, Edge},
    {2065, "STATIC", "待ち確率 (%)"_sjis, 10, 360, 128, 18, Label, 0},
    {2020, "EDIT", "", 142, 358, 80, 18, Field, Edge},
    {2066, "STATIC", "放棄率 (%)"_sjis, 10, 380, 128, 18, Label, 0},
    {2021, "EDIT", "", 142, 378, 80, 18, Field, Edge},
    {2067, "STATIC", "平均応答時間 (sec)"_sjis, 10, 400, 128, 18, Label, 0},
    {2022, "EDIT", "", 142, 398, 80, 18, Field, Edge},
    {2068, "STATIC", "サービスレベル (%)"_sjis, 10, 420, 128, 18, Label, 0},
    {2041, "EDIT", "", 142, 418, 80, 18, Field, Edge},
    {2069, "STATIC", "稼働率 (%)"_sjis, 10, 440, 128, 18, Label, 0},
    {2029, "EDIT", "", 142, 438, 80, 18, Field, Edge},
    {2070, "STATIC", "平均待ち呼数"_sjis, 10, 460, 128, 18, Label, 0},
    {2024, "EDIT", "", 142, 458, 80, 18, Field, Edge},
    {2100, "BUTTON", "全入出力クリア"_sjis, 234, 10, 126, 20, Button, 0},
    {2101, "BUTTON", "n → 各指標"_sjis, 234, 40, 126, 20, Button, 0},
    {2102, "BUTTON", "目標 → n、要員数"_sjis, 234, 70, 126, 20, Button, 0},
    {2090, "STATIC", "空欄のときの値"_sjis, 234, 314, 126, 15, Legend, 0},
    {2091, "STATIC", "集計時間：3600 sec"_sjis, 240, 332, 120, 15, Legend, 0},
    {2092, "STATIC", "基準時間 T：20 sec"_sjis, 240, 350, 120, 15, Legend, 0},
    {2093, "STATIC", "シュリンケージ：0 %"_sjis, 240, 368, 120, 15, Legend, 0},
    {2094, "STATIC", "平均待ち許容時間が"_sjis, 234, 394, 126, 15, Legend, 0},
    {2095, "STATIC", "inf なら放棄なし"_sjis, 240, 412, 120, 15, Legend, 0},
};

class ErlangAControl : public ErlangAPageTestWithParam<ControlRow> {};

// The page draws with the Erlang C page's font.
TEST_P(ErlangAControl, IsCreatedAsListed)
{
    gui::ExpectControl(GetParam(), UiFonts[3]);
}

INSTANTIATE_TEST_SUITE_P(ErlangAPage, ErlangAControl, testing::ValuesIn(Controls));

TEST_F(ErlangAPageTest, IsTheFourthTabsPageWithExactlyTheListedControlsInCreationOrder)
{
    EXPECT_EQ(gui::TextOf(CurrentPage), "TabWnd3");
    std::vector<int> listed;
    for (const ControlRow& row : Controls)
        listed.push_back(row.id);
    EXPECT_EQ(gui::ChildIds(CurrentPage), listed);
}

// ---- Fit and overlap ---------------------------------------------------------

SIZE TextExtent(HWND control, const std::string& text)
{
    HDC dc = GetDC(control);
    HGDIOBJ old =
        SelectObject(dc, reinterpret_cast<HFONT>(SendMessageA(control, WM_GETFONT, 0, 0)));
    SIZE size = {};
    GetTextExtentPoint32A(dc, text.data(), static_cast<int>(text.size()), &size);
    SelectObject(dc, old);
    ReleaseDC(control, dc);
    return size;
}

// The room that a control's own drawing leaves its text: none beside a
// label's, a push button's edges, a group's line before and after its
// title, a list's drop-down arrow and edges.
int Margin(HWND control, DWORD style)
{
    if (gui::ClassOf(control) == "Static")
        return 0;
    if (lstrcmpiA(gui::ClassOf(control).c_str(), "ComboBox") == 0)
        return GetSystemMetrics(SM_CXVSCROLL) + 8;
    return (style & BS_TYPEMASK) == BS_GROUPBOX ? 20 : 8;
}

std::vector<std::string> TextsOf(HWND control)
{
    if (lstrcmpiA(gui::ClassOf(control).c_str(), "ComboBox") != 0)
        return {gui::TextOf(control)};
    std::vector<std::string> items;
    const int count = static_cast<int>(SendMessageA(control, CB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        std::string item(static_cast<size_t>(SendMessageA(control, CB_GETLBTEXTLEN, i, 0)), '\0');
        SendMessageA(control, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(item.data()));
        items.push_back(item);
    }
    return items;
}

TEST_P(ErlangAControl, ShowsAllOfItsTextInThePagesFont)
{
    HWND control = gui::Control(GetParam().id);
    RECT r = gui::RectInParent(control);
    for (const std::string& text : TextsOf(control)) {
        SIZE size = TextExtent(control, text);
        EXPECT_LE(size.cx + Margin(control, GetParam().style), r.right - r.left) << text;
        EXPECT_LE(size.cy, r.bottom - r.top) << text;
    }
}

bool Inside(const RECT& inner, const RECT& outer)
{
    return inner.left >= outer.left && inner.right <= outer.right && inner.top >= outer.top &&
           inner.bottom <= outer.bottom;
}

// Within the page, no two controls share a pixel, except that a group holds
// whole controls: none crosses its frame.
TEST_F(ErlangAPageTest, NoControlOverlapsAnotherOrCrossesAGroup)
{
    RECT page;
    GetClientRect(CurrentPage, &page);
    for (const ControlRow& a : Controls) {
        RECT ra = gui::RectInParent(gui::Control(a.id));
        EXPECT_TRUE(Inside(ra, page)) << a.id;
        for (const ControlRow& b : Controls) {
            // Each pair once; a group and a control when the group is `a`.
            if (a.style != Group && (a.id >= b.id || b.style == Group))
                continue;
            RECT rb = gui::RectInParent(gui::Control(b.id)), both;
            if (a.style == Group && b.style != Group) {
                RECT frame = ra;
                InflateRect(&frame, -2, -2);
                EXPECT_TRUE(Inside(rb, frame) || !IntersectRect(&both, &ra, &rb))
                    << b.id << " crosses the group " << a.id;
            } else if (a.id != b.id) {
                EXPECT_FALSE(IntersectRect(&both, &ra, &rb)) << a.id << " overlaps " << b.id;
            }
        }
    }
}

// ---- Clicks ---------------------------------------------------------------

constexpr int Fields[] = {
    CallsInput,         IntervalInput,   TrafficInput,          HandlingTimeInput,
    PatienceInput,      AgentsInput,     ThresholdInput,        SlTargetInput,
    AbandonMaxInput,    AsaMaxInput,     OccupancyMaxInput,     ShrinkageInput,
    AgentsOutput,       ScheduledOutput, WaitProbabilityOutput, AbandonProbabilityOutput,
    AnsweredWaitOutput, ChosenSlOutput,  OccupancyOutput,       QueueOutput};
constexpr int Buttons[] = {ClearAllButton, ErlangAButton, AgentsButton};

HWND DefinitionList()
{
    return gui::Control(SlDefinitionInput);
}

int ChosenDefinition()
{
    return static_cast<int>(SendMessageA(DefinitionList(), CB_GETCURSEL, 0, 0));
}

// Chooses item `index` of the list as a click on it does: the list reports
// the change to the page.
void ChooseDefinition(int index)
{
    SendMessageA(DefinitionList(), CB_SETCURSEL, index, 0);
    SendMessageA(CurrentPage, WM_COMMAND, MAKEWPARAM(SlDefinitionInput, CBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(DefinitionList()));
}

class ErlangAClick : public ErlangAPageTestWithParam<ClickRow> {};

TEST_P(ErlangAClick, RunsItsCommand)
{
    gui::ExpectClick(GetParam(), Fields);
}

// Outputs of an earlier click, which every click empties first.
const gui::FieldTexts Stale = {{AgentsOutput, "1"},          {ScheduledOutput, "2"},
                               {WaitProbabilityOutput, "3"}, {AbandonProbabilityOutput, "4"},
                               {AnsweredWaitOutput, "5"},    {ChosenSlOutput, "6"},
                               {OccupancyOutput, "7"},       {QueueOutput, "8"}};

gui::FieldTexts With(gui::FieldTexts typed)
{
    typed.insert(typed.end(), Stale.begin(), Stale.end());
    return typed;
}

gui::FieldTexts Emptied(gui::FieldTexts written)
{
    gui::FieldTexts shown;
    for (const auto& [id, text] : Stale)
        shown.push_back({id, ""});
    shown.insert(shown.end(), written.begin(), written.end());
    return shown;
}

gui::FieldTexts AllFields(const char* text)
{
    gui::FieldTexts texts;
    for (int id : Fields)
        texts.push_back({id, text});
    return texts;
}

// The guide's example: 300 calls in 30 minutes of 240 s each, callers who
// wait 120 s on average.
const gui::FieldTexts Centre = {{CallsInput, "300"},
                                {IntervalInput, "1800"},
                                {HandlingTimeInput, "240"},
                                {PatienceInput, "120"}};

gui::FieldTexts Plus(gui::FieldTexts texts, gui::FieldTexts more)
{
    texts.insert(texts.end(), more.begin(), more.end());
    return texts;
}

const ClickRow Clicks[] = {
    {"ClearAll", AllFields("12"), ClearAllButton, AllFields(""), CallsInput},
    {"Measures", With(Plus(Centre, {{AgentsInput, "43"}})), ErlangAButton,
     Emptied({{WaitProbabilityOutput, "28.731"},
              {AbandonProbabilityOutput, "4.143"},
              {AnsweredWaitOutput, "4.548"},
              {ChosenSlOutput, "87.167"},
              {OccupancyOutput, "89.169"},
              {QueueOutput, "0.829"}}),
     CallsInput},
    {"Agents",
     With(Plus(Centre, {{SlTargetInput, "80"}, {AbandonMaxInput, "5"}, {ShrinkageInput, "30"}})),
     AgentsButton,
     Emptied({{AgentsOutput, "43"},
              {ScheduledOutput, "62"},
              {WaitProbabilityOutput, "28.731"},
              {AbandonProbabilityOutput, "4.143"},
              {AnsweredWaitOutput, "4.548"},
              {ChosenSlOutput, "87.167"},
              {OccupancyOutput, "89.169"},
              {QueueOutput, "0.829"}}),
     CallsInput},
    // A refused click leaves every output empty.
    {"PatienceOutOfRange",
     With({{TrafficInput, "10"},
           {HandlingTimeInput, "180"},
           {PatienceInput, "-1"},
           {AgentsInput, "12"}}),
     ErlangAButton, Emptied({}), PatienceInput,
     "平均待ち許容時間範囲(0.1～1000000000、inf)外 > -1"_sjis, "アーランA計算エラー"_sjis},
    {"NoTarget", With(Centre), AgentsButton, Emptied({}), SlTargetInput, "目標が一つもない"_sjis,
     "オペレーター数計算エラー"_sjis},
};

INSTANTIATE_TEST_SUITE_P(ErlangAPage, ErlangAClick, testing::ValuesIn(Clicks),
                         [](const auto& row) { return std::string(row.param.name); });

// ---- The definition list --------------------------------------------------

TEST_F(ErlangAPageTest, ListsTheDefinitionsInJapaneseTheFirstChosen)
{
    std::vector<std::string> expected;
    for (const Definition& definition : Definitions)
        expected.push_back(definition.japanese);
    EXPECT_EQ(TextsOf(DefinitionList()), expected);
    EXPECT_EQ(ChosenDefinition(), 0);
    EXPECT_EQ(gui::TextOf(DefinitionList()), Definitions[0].japanese);
}

TEST_F(ErlangAPageTest, ClearingEmptiesEveryFieldAndChoosesTheFirstDefinitionAgain)
{
    for (int id : Fields)
        gui::SetText(gui::Control(id), "12");
    ChooseDefinition(2);
    gui::ClickButton(ClearAllButton);
    for (int id : Fields)
        EXPECT_EQ(gui::TextOf(gui::Control(id)), "") << id;
    EXPECT_EQ(ChosenDefinition(), 0);
    EXPECT_EQ(gui::FocusedId(), CallsInput);
    EXPECT_TRUE(gui::MessageBoxes().empty());
}

TEST_F(ErlangAPageTest, IsBuiltAnewEmptyAfterSwitchingAwayAndBack)
{
    HWND first = CurrentPage;
    for (int id : Fields)
        gui::SetText(gui::Control(id), "12");
    ChooseDefinition(3);
    gui::ClickTab(0);
    EXPECT_FALSE(IsWindow(first));
    gui::ClickTab(3);
    ASSERT_EQ(gui::SelectedTab(), 3);
    ASSERT_EQ(gui::PageWindows().size(), 1u);
    EXPECT_EQ(gui::TextOf(CurrentPage), "TabWnd3");
    for (int id : Fields)
        EXPECT_EQ(gui::TextOf(gui::Control(id)), "") << id;
    EXPECT_EQ(ChosenDefinition(), 0);
}

// Texts for which both buttons would write results or clear the page.
TEST_F(ErlangAPageTest, OtherNotificationsAndIdentifiersRunNothing)
{
    for (const auto& [id, text] : Plus(Centre, {{AgentsInput, "43"}, {SlTargetInput, "80"}}))
        gui::SetText(gui::Control(id), text);
    gui::ExpectOnlyClicksRunCommands(Buttons, Fields);
}

// ---- The page against the batch program -------------------------------------

// What kestrova-calc prints for `arguments`, Shift-JIS: NAME=TEXT a line,
// its results or, for a refused input, message, caption and fault.
std::map<std::string, std::string> RunCalc(const std::string& arguments)
{
    SECURITY_ATTRIBUTES inherited = {sizeof inherited, nullptr, TRUE};
    HANDLE read = nullptr, write = nullptr;
    EXPECT_TRUE(CreatePipe(&read, &write, &inherited, 0));
    SetHandleInformation(read, HANDLE_FLAG_INHERIT, 0);
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdOutput = write;
    startup.hStdError = write;
    std::string command =
        std::string("\"") + KESTROVA_CALC_EXE + "\" --encoding cp932 " + arguments;
    PROCESS_INFORMATION process = {};
    EXPECT_TRUE(CreateProcessA(nullptr, command.data(), nullptr, nullptr, TRUE, CREATE_NO_WINDOW,
                               nullptr, nullptr, &startup, &process))
        << command;
    CloseHandle(write);
    std::string output;
    char buffer[4096];
    DWORD got = 0;
    while (ReadFile(read, buffer, sizeof buffer, &got, nullptr) && got > 0)
        output.append(buffer, got);
    CloseHandle(read);
    WaitForSingleObject(process.hProcess, 10000);
    CloseHandle(process.hProcess);
    CloseHandle(process.hThread);
    std::map<std::string, std::string> lines;
    std::istringstream stream(output);
    for (std::string line; std::getline(stream, line);) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        std::size_t equals = line.find('=');
        if (equals != std::string::npos)
            lines[line.substr(0, equals)] = line.substr(equals + 1);
    }
    return lines;
}

// One calculation: the texts typed, the definition chosen and the button.
struct CaseRow {
    const char* name;
    gui::FieldTexts typed;
    int definition; // the index of the list's item
    int button;
};

void PrintTo(const CaseRow& row, std::ostream* os)
{
    *os << row.name;
}

// The batch program's name of page field `id`: the service level shown is
// that of the definition chosen.
std::string BatchName(int id, int definition)
{
    return id == ChosenSlOutput ? Definitions[definition].name
                                : FindPageField(PageFields, id)->symbol;
}

// A result as a page shows it: rounded to three decimals, counts whole.
std::string Rounded(int id, const std::string& text)
{
    if (id == AgentsOutput || id == ScheduledOutput || text.empty())
        return text;
    std::optional<double> v = StrictNumber(text, true);
    return v ? FormatResult(*v) : text;
}

class ErlangAAgainstCalc : public ErlangAPageTestWithParam<CaseRow> {};

// The same texts typed on the page and given to the batch program: the page
// shows each of its outputs as the batch program writes it, rounded, or the
// same message with the focus on the field at fault.
TEST_P(ErlangAAgainstCalc, ShowsWhatTheBatchProgramGivesRounded)
{
    const CaseRow& row = GetParam();
    std::string arguments = row.button == AgentsButton ? "erlanga-agents" : "erlanga";
    for (const auto& [id, text] : row.typed) {
        gui::SetText(gui::Control(id), text);
        arguments += std::string(" ") + FindPageField(PageFields, id)->symbol + "=" + text;
    }
    ChooseDefinition(row.definition);
    arguments += std::string(" sl_definition=") + Definitions[row.definition].name;
    std::map<std::string, std::string> calc = RunCalc(arguments);
    gui::ClickButton(row.button);

    for (const PageField& field : PageFields) {
        if (field.role != FieldRole::Output)
            continue;
        auto written = calc.find(BatchName(field.id, row.definition));
        EXPECT_EQ(gui::TextOf(gui::Control(field.id)),
                  written != calc.end() ? Rounded(field.id, written->second) : "")
            << field.control;
    }
    if (calc.count("message") == 0) {
        EXPECT_TRUE(gui::MessageBoxes().empty());
        EXPECT_FALSE(calc.empty()) << arguments;
        return;
    }
    ASSERT_EQ(gui::MessageBoxes().size(), 1u);
    EXPECT_EQ(gui::MessageBoxes()[0].text, calc["message"]);
    EXPECT_EQ(gui::MessageBoxes()[0].caption, calc["caption"]);
    EXPECT_EQ(FindPageField(PageFields, gui::FocusedId())->symbol, calc["fault"]);
}

// Over the regimes: light load, ρ near 1, overload held by abandonment, and
// callers who never hang up (Erlang C), each by both buttons and the
// definitions in turn.
const CaseRow Cases[] = {
    {"LightLoad",
     {{TrafficInput, "2"}, {HandlingTimeInput, "180"}, {PatienceInput, "120"}, {AgentsInput, "5"}},
     0,
     ErlangAButton},
    {"LightLoadAgents",
     {{TrafficInput, "2"},
      {HandlingTimeInput, "180"},
      {PatienceInput, "120"},
      {SlTargetInput, "90"},
      {ThresholdInput, "10"}},
     1,
     AgentsButton},
    {"NearOne",
     {{CallsInput, "990"}, {HandlingTimeInput, "180"}, {PatienceInput, "300"}, {AgentsInput, "50"}},
     2,
     ErlangAButton},
    {"NearOneOccupancy",
     {{TrafficInput, "49.5"},
      {HandlingTimeInput, "180"},
      {PatienceInput, "300"},
      {OccupancyMaxInput, "85"},
      {ShrinkageInput, "25"}},
     0,
     AgentsButton},
    {"Overload",
     {{TrafficInput, "60"},
      {HandlingTimeInput, "240"},
      {PatienceInput, "60"},
      {AgentsInput, "50"},
      {ThresholdInput, "30"}},
     3,
     ErlangAButton},
    {"OverloadAgents",
     {{CallsInput, "900"},
      {IntervalInput, "1800"},
      {HandlingTimeInput, "240"},
      {PatienceInput, "60"},
      {SlTargetInput, "80"},
      {AbandonMaxInput, "3"},
      {AsaMaxInput, "15"}},
     3,
     AgentsButton},
    {"NoAbandonment",
     {{TrafficInput, "10"},
      {HandlingTimeInput, "180"},
      {PatienceInput, "inf"},
      {AgentsInput, "15"}},
     0,
     ErlangAButton},
    {"NoAbandonmentAgents",
     {{TrafficInput, "10"},
      {HandlingTimeInput, "180"},
      {PatienceInput, "inf"},
      {SlTargetInput, "80"}},
     2,
     AgentsButton},
    {"NoAbandonmentUnstable",
     {{TrafficInput, "20"},
      {HandlingTimeInput, "180"},
      {PatienceInput, "INF"},
      {AgentsInput, "15"}},
     1,
     ErlangAButton},
    {"BothLoads",
     {{CallsInput, "100"},
      {TrafficInput, "10"},
      {HandlingTimeInput, "180"},
      {PatienceInput, "60"},
      {AgentsInput, "15"}},
     0,
     ErlangAButton},
    {"AgentsNotWhole",
     {{TrafficInput, "10"},
      {HandlingTimeInput, "180"},
      {PatienceInput, "60"},
      {AgentsInput, "12.5"}},
     0,
     ErlangAButton},
    {"ShortAbandonsExcluded",
     {{TrafficInput, "45"}, {HandlingTimeInput, "300"}, {PatienceInput, "90"}, {AgentsInput, "44"}},
     4,
     ErlangAButton},
    {"ShortAbandonsExcludedAgents",
     {{CallsInput, "540"},
      {HandlingTimeInput, "300"},
      {PatienceInput, "90"},
      {SlTargetInput, "85"},
      {ShrinkageInput, "35"}},
     4,
     AgentsButton},
    {"ThresholdOutOfRange",
     {{TrafficInput, "10"},
      {HandlingTimeInput, "180"},
      {PatienceInput, "60"},
      {ThresholdInput, "86401"},
      {AsaMaxInput, "10"}},
     0,
     AgentsButton},
};

INSTANTIATE_TEST_SUITE_P(ErlangAPage, ErlangAAgainstCalc, testing::ValuesIn(Cases),
                         [](const auto& row) { return std::string(row.param.name); });

} // namespace
