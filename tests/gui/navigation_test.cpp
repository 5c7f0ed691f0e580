// Tab and Enter between the input fields of the four pages, pressed as a
// user presses them: real keys and clicks through the system's input queue
// to the main window, with the test's pump making the characters.
#include <algorithm>
#include <span>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>
#include <windows.h>

#include "erlanga/erlanga_page.h"
#include "erlangb/erlangb_commands.h"
#include "erlangb/erlangb_controls.h"
#include "erlangc/erlangc_frame.h"
#include "exterlangb/exterlangb_commands.h"
#include "shell/navigation.h"
#include "shell/shell.h"
#include "tests/gui/gui_harness.h"

namespace {

using gui::ClickTab;
using gui::Control;
using gui::FocusedId;
using gui::MessageBoxes;
using gui::PressKey;
using gui::SelectedTab;
using gui::SetText;
using gui::TextOf;
using gui::TypeText;

// The shell with its main window active, so that keys reach its focus.
class NavigationTest : public gui::ShellWindowTest {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(ShellWindowTest::SetUp());
        SetForegroundWindow(MainWindow);
        gui::PumpMessages();
        ASSERT_EQ(GetForegroundWindow(), MainWindow);
    }
};

template <class Row>
class NavigationTestWithParam : public NavigationTest, public testing::WithParamInterface<Row> {};

void Show(int tab)
{
    if (SelectedTab() != tab)
        ClickTab(tab);
    ASSERT_EQ(SelectedTab(), tab);
}

// Another tab than `tab`.
int OtherTab(int tab)
{
    return (tab + 1) % 3;
}

void Click(int id)
{
    gui::ClickWithMouse(Control(id), gui::Centre(Control(id)));
}

const WNDPROC PageProcs[] = {ErlangBPageProc, ExtendedErlangBPageProc, ErlangCPageProc,
                             ErlangANavigation::Procedure};

std::span<WNDPROC> SavedProcs(int tab)
{
    switch (tab) {
    case 0: return ErlangBFieldProcs;
    case 1: return ExtendedErlangBFieldProcs;
    case 2: return ErlangCFieldProcs;
    default: return ErlangANavigation::savedProcs;
    }
}

// ---- The listed fields ------------------------------------------------------

constexpr int NoSuccessor = 0;

struct FieldRow {
    int tab;
    int id;
    int successor;
    int slot;
};

void PrintTo(const FieldRow& row, std::ostream* os)
{
    *os << "tab " << row.tab << " field " << row.id;
}

const FieldRow ListedFields[] = {
    {0, erlangb::TrafficInput, erlangb::LinesInput, 0},
    {0, erlangb::LinesInput, erlangb::TargetBlockingInput, 1},
    {0, erlangb::BlockingOutput, NoSuccessor, 2},
    {0, erlangb::TargetBlockingInput, erlangb::TrafficInput, 3},
    {1, erlangb::TrafficInput, erlangb::LinesInput, 0},
    {1, erlangb::LinesInput, erlangb::TargetBlockingInput, 1},
    {1, erlangb::BlockingOutput, NoSuccessor, 2},
    {1, erlangb::TargetBlockingInput, exterlangb::RecallRateInput, 3},
    {1, exterlangb::RecallRateInput, erlangb::TrafficInput, 4},
    {2, erlangc::TrafficInput, erlangc::LinesInput, 0},
    {2, erlangc::LinesInput, erlangc::WaitProbabilityInput, 1},
    {2, erlangc::WaitProbabilityInput, erlangc::QueueLengthInput, 2},
    {2, erlangc::QueueLengthInput, erlangc::HoldingTimeInput, 5},
    {2, erlangc::HoldingTimeInput, erlangc::MeanWaitInput, 3},
    {2, erlangc::MeanWaitInput, erlangc::WaitLimitInput, 4},
    {2, erlangc::WaitLimitInput, erlangc::WaitExceedInput, 6},
    {2, erlangc::WaitExceedInput, erlangc::TrafficInput, 7},
    {3, erlanga::CallsInput, erlanga::IntervalInput, 0},
    {3, erlanga::IntervalInput, erlanga::TrafficInput, 1},
    {3, erlanga::TrafficInput, erlanga::HandlingTimeInput, 2},
    {3, erlanga::HandlingTimeInput, erlanga::PatienceInput, 3},
    {3, erlanga::PatienceInput, erlanga::AgentsInput, 4},
    {3, erlanga::AgentsInput, erlanga::ThresholdInput, 5},
    {3, erlanga::ThresholdInput, erlanga::SlTargetInput, 6},
    {3, erlanga::SlTargetInput, erlanga::SlDefinitionInput, 7},
    {3, erlanga::SlDefinitionInput, erlanga::AbandonMaxInput, 8},
    {3, erlanga::AbandonMaxInput, erlanga::AsaMaxInput, 9},
    {3, erlanga::AsaMaxInput, erlanga::OccupancyMaxInput, 10},
    {3, erlanga::OccupancyMaxInput, erlanga::ShrinkageInput, 11},
    {3, erlanga::ShrinkageInput, erlanga::CallsInput, 12},
};

std::vector<FieldRow> ListedFieldsOf(int tab)
{
    std::vector<FieldRow> rows;
    for (const FieldRow& row : ListedFields)
        if (row.tab == tab)
            rows.push_back(row);
    return rows;
}

// The listed fields of `tab` that take typing: not a drop-down list, whose
// text is one of its items.
std::vector<FieldRow> TypedFieldsOf(int tab)
{
    std::vector<FieldRow> rows;
    for (const FieldRow& row : ListedFieldsOf(tab))
        if (gui::ClassOf(Control(row.id)) == "Edit")
            rows.push_back(row);
    return rows;
}

// Each listed field gets a text of its own.
void FillListedFields(int tab)
{
    for (const FieldRow& row : TypedFieldsOf(tab))
        SetText(Control(row.id), std::to_string(row.id));
}

void ExpectListedFieldsUnchanged(int tab)
{
    for (const FieldRow& row : TypedFieldsOf(tab))
        EXPECT_EQ(TextOf(Control(row.id)), std::to_string(row.id)) << "field " << row.id;
}

// A call that reached a field's saved procedure, and the focus at the time.
struct Call {
    HWND window;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    HWND focus;
};

std::vector<Call> Calls;

// The procedure of the field's class, an edit control's or a list's: what
// its slot holds after binding.
WNDPROC ClassProcedure(HWND field)
{
    return reinterpret_cast<WNDPROC>(GetClassLongPtrA(field, GCLP_WNDPROC));
}

// A message of the tests' own, which the recorder answers itself.
constexpr UINT Probe = WM_APP + 7;
constexpr LRESULT ProbeResult = 0x1234;

LRESULT CALLBACK RecordingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    Calls.push_back({window, message, wParam, lParam, GetFocus()});
    if (message == Probe)
        return ProbeResult;
    return CallWindowProcA(ClassProcedure(window), window, message, wParam, lParam);
}

// Puts the recorder into `slots` while it lives. The slots hold their
// fields' class procedures (the tests check it), to which the recorder
// passes the calls on.
class SlotRecorder {
public:
    explicit SlotRecorder(std::span<WNDPROC> slots)
        : slots_(slots), saved_(slots.begin(), slots.end())
    {
        Calls.clear();
        for (WNDPROC& slot : slots_) {
            EXPECT_NE(slot, nullptr);
            slot = RecordingProc;
        }
    }
    ~SlotRecorder() { std::copy(saved_.begin(), saved_.end(), slots_.begin()); }

private:
    std::span<WNDPROC> slots_;
    std::vector<WNDPROC> saved_;
};

std::vector<Call> CallsOf(HWND window, std::initializer_list<UINT> messages)
{
    std::vector<Call> calls;
    for (const Call& call : Calls)
        if (call.window == window &&
            std::find(messages.begin(), messages.end(), call.message) != messages.end())
            calls.push_back(call);
    return calls;
}

class NavigationField : public NavigationTestWithParam<FieldRow> {};

// A real Tab in the field: the focus moves, and then the key and its
// character still reach the field's own procedure through the field's slot,
// with the values the system gave them; so does any other message, and its
// result comes back.
TEST_P(NavigationField, TabMovesTheFocusAndThenReachesTheFieldsOwnProcedure)
{
    const FieldRow& row = GetParam();
    ASSERT_NO_FATAL_FAILURE(Show(row.tab));
    HWND field = Control(row.id);
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(GetWindowLongPtrA(field, GWLP_WNDPROC),
              reinterpret_cast<LONG_PTR>(PageProcs[row.tab]));
    EXPECT_EQ(SavedProcs(row.tab)[row.slot], ClassProcedure(field));
    const int lands = row.successor != NoSuccessor ? row.successor : row.id;

    SetFocus(field);
    std::vector<MSG> delivered;
    LRESULT probed;
    {
        SlotRecorder recorder(SavedProcs(row.tab).subspan(row.slot, 1));
        delivered = PressKey(VK_TAB);
        probed = SendMessageA(field, Probe, 12, 34);
    }
    EXPECT_EQ(FocusedId(), lands);

    ASSERT_FALSE(delivered.empty());
    const MSG& pressed = delivered.front();
    ASSERT_EQ(pressed.message, static_cast<UINT>(WM_KEYDOWN));
    ASSERT_EQ(pressed.hwnd, field);
    std::vector<Call> keys = CallsOf(field, {WM_KEYDOWN, WM_CHAR});
    ASSERT_EQ(keys.size(), 2u);
    EXPECT_EQ(keys[0].message, static_cast<UINT>(WM_KEYDOWN));
    EXPECT_EQ(keys[0].wParam, static_cast<WPARAM>(VK_TAB));
    EXPECT_EQ(keys[0].lParam, pressed.lParam);
    EXPECT_EQ(keys[0].focus, Control(lands)) << "the focus moves before the key reaches the field";
    EXPECT_EQ(keys[1].message, static_cast<UINT>(WM_CHAR));
    EXPECT_EQ(keys[1].wParam, static_cast<WPARAM>('\t'));

    EXPECT_EQ(probed, ProbeResult);
    ASSERT_FALSE(Calls.empty());
    EXPECT_EQ(Calls.back().window, field);
    EXPECT_EQ(Calls.back().message, Probe);
    EXPECT_EQ(Calls.back().wParam, 12u);
    EXPECT_EQ(Calls.back().lParam, 34);
}

INSTANTIATE_TEST_SUITE_P(Navigation, NavigationField, testing::ValuesIn(ListedFields),
                         [](const auto& row) {
                             return "Tab" + std::to_string(row.param.tab) + "Field" +
                                    std::to_string(row.param.id) + "Slot" +
                                    std::to_string(row.param.slot);
                         });

// ---- Round each page's cycle ------------------------------------------------

struct PageRow {
    const char* name;
    int tab;
    std::vector<int> cycle;
};

const PageRow Pages[] = {
    {"ErlangB", 0, {erlangb::TrafficInput, erlangb::LinesInput, erlangb::TargetBlockingInput}},
    {"ExtendedErlangB",
     1,
     {erlangb::TrafficInput, erlangb::LinesInput, erlangb::TargetBlockingInput,
      exterlangb::RecallRateInput}},
    {"ErlangC",
     2,
     {erlangc::TrafficInput, erlangc::LinesInput, erlangc::WaitProbabilityInput,
      erlangc::QueueLengthInput, erlangc::HoldingTimeInput, erlangc::MeanWaitInput,
      erlangc::WaitLimitInput, erlangc::WaitExceedInput}},
    {"ErlangA",
     3,
     {erlanga::CallsInput, erlanga::IntervalInput, erlanga::TrafficInput,
      erlanga::HandlingTimeInput, erlanga::PatienceInput, erlanga::AgentsInput,
      erlanga::ThresholdInput, erlanga::SlTargetInput, erlanga::SlDefinitionInput,
      erlanga::AbandonMaxInput, erlanga::AsaMaxInput, erlanga::OccupancyMaxInput,
      erlanga::ShrinkageInput}},
};

void PrintTo(const PageRow& row, std::ostream* os)
{
    *os << row.name;
}

struct Keystroke {
    WORD key;
    WORD modifier;
};

// Keys pressed in turn, round and round.
struct KeysRow {
    const char* name;
    std::vector<Keystroke> keys;
};

void PrintTo(const KeysRow& row, std::ostream* os)
{
    *os << row.name;
}

const KeysRow Keys[] = {
    {"Tab", {{VK_TAB, 0}}},
    {"Enter", {{VK_RETURN, 0}}},
    {"ShiftTab", {{VK_TAB, VK_SHIFT}}},
    {"CtrlEnter", {{VK_RETURN, VK_CONTROL}}},
    {"TabAndEnterInTurn", {{VK_TAB, 0}, {VK_RETURN, 0}}},
};

class NavigationCycle : public NavigationTestWithParam<std::tuple<PageRow, KeysRow>> {};

// Twice round the cycle from its first field; the keys leave no character
// in any field.
TEST_P(NavigationCycle, KeysMoveTheFocusRoundTheCycle)
{
    const auto& [page, keys] = GetParam();
    ASSERT_NO_FATAL_FAILURE(Show(page.tab));
    FillListedFields(page.tab);
    SetFocus(Control(page.cycle[0]));
    const size_t steps = 2 * page.cycle.size();
    for (size_t step = 0; step < steps; ++step) {
        const Keystroke& k = keys.keys[step % keys.keys.size()];
        PressKey(k.key, k.modifier);
        EXPECT_EQ(FocusedId(), page.cycle[(step + 1) % page.cycle.size()]) << "after key " << step;
    }
    ExpectListedFieldsUnchanged(page.tab);
    EXPECT_TRUE(MessageBoxes().empty());
}

INSTANTIATE_TEST_SUITE_P(Navigation, NavigationCycle,
                         testing::Combine(testing::ValuesIn(Pages), testing::ValuesIn(Keys)),
                         [](const auto& row) {
                             return std::string(std::get<0>(row.param).name) + "_" +
                                    std::get<1>(row.param).name;
                         });

using NavigationPage = NavigationTestWithParam<PageRow>;

// A held Tab: the first key-down is a real key press, and each repeated
// key-down, posted as the keyboard's auto-repeat makes it (scan code 0x0F,
// bit 30 set: the key was down before), moves the focus one field on. The
// repeats are posted rather than sent as input because Wine may resync its
// key state from the X server between two inputs and clear bit 30.
TEST_P(NavigationPage, HoldingTabMovesOneFieldPerKeyDown)
{
    constexpr LPARAM TabRepeat = 0x400F0001;
    const PageRow& page = GetParam();
    ASSERT_NO_FATAL_FAILURE(Show(page.tab));
    SetFocus(Control(page.cycle[0]));
    std::vector<MSG> delivered = gui::SendInputs(std::vector{gui::KeyEvent(VK_TAB, false)});
    ASSERT_FALSE(delivered.empty());
    EXPECT_EQ(delivered[0].message, static_cast<UINT>(WM_KEYDOWN));
    EXPECT_EQ(FocusedId(), page.cycle[1]);
    const size_t downs = page.cycle.size() + 2;
    for (size_t i = 1; i < downs; ++i) {
        PostMessageA(GetFocus(), WM_KEYDOWN, VK_TAB, TabRepeat);
        gui::PumpMessages();
        EXPECT_EQ(FocusedId(), page.cycle[(i + 1) % page.cycle.size()]) << "key-down " << i;
    }
    gui::SendInputs(std::vector{gui::KeyEvent(VK_TAB, true)});
    EXPECT_EQ(FocusedId(), page.cycle[downs % page.cycle.size()]);
}

// Key-ups, the Tab and Enter characters without their key-downs, and other
// keys move nothing and change no text.
TEST_P(NavigationPage, KeyUpsCharactersAndOtherKeysMoveNothing)
{
    const PageRow& page = GetParam();
    ASSERT_NO_FATAL_FAILURE(Show(page.tab));
    FillListedFields(page.tab);
    for (int id : page.cycle) {
        HWND field = Control(id);
        SetFocus(field);
        gui::SendInputs(std::vector{gui::KeyEvent(VK_TAB, true), gui::KeyEvent(VK_RETURN, true)});
        // What a Tab and an Enter key make, less their key-downs.
        PostMessageA(field, WM_CHAR, '\t', 0x000F0001);
        PostMessageA(field, WM_CHAR, '\r', 0x001C0001);
        gui::PumpMessages();
        for (WORD key : {VK_DOWN, VK_UP, VK_ESCAPE, VK_END})
            PressKey(key);
        EXPECT_EQ(FocusedId(), id);
    }
    ExpectListedFieldsUnchanged(page.tab);
}

// Every listed field, the result field included, edits as any edit field:
// characters, Backspace and Home reach it.
TEST_P(NavigationPage, TypingEditsEveryListedField)
{
    const PageRow& page = GetParam();
    ASSERT_NO_FATAL_FAILURE(Show(page.tab));
    for (const FieldRow& row : TypedFieldsOf(page.tab)) {
        SetFocus(Control(row.id));
        TypeText("12.5");
        PressKey(VK_BACK);
        TypeText("75e3");
        PressKey(VK_HOME);
        TypeText("-");
        EXPECT_EQ(TextOf(Control(row.id)), "-12.75e3") << "field " << row.id;
        EXPECT_EQ(FocusedId(), row.id);
    }
}

// The fields of a page built again are bound again, and the slots hold the
// new fields' own procedures.
TEST_P(NavigationPage, IsBoundAfreshEachTimeThePageIsBuilt)
{
    const PageRow& page = GetParam();
    for (int round = 0; round < 2; ++round) {
        ASSERT_NO_FATAL_FAILURE(Show(OtherTab(page.tab)));
        // The page does not exist now: its slots are read again only once
        // a new page has refilled them.
        std::span<WNDPROC> slots = SavedProcs(page.tab);
        std::fill(slots.begin(), slots.end(), nullptr);
        ASSERT_NO_FATAL_FAILURE(Show(page.tab));
        for (const FieldRow& row : ListedFieldsOf(page.tab)) {
            HWND field = Control(row.id);
            EXPECT_EQ(GetWindowLongPtrA(field, GWLP_WNDPROC),
                      reinterpret_cast<LONG_PTR>(PageProcs[page.tab]));
            EXPECT_EQ(slots[row.slot], ClassProcedure(field)) << "slot " << row.slot;
        }
        SetFocus(Control(page.cycle[0]));
        TypeText("7");
        for (size_t step = 1; step <= page.cycle.size(); ++step) {
            PressKey(VK_TAB);
            EXPECT_EQ(FocusedId(), page.cycle[step % page.cycle.size()]);
        }
        EXPECT_EQ(TextOf(Control(page.cycle[0])), "7");
    }
}

// A destroyed page's fields get their last messages, WM_NCDESTROY included,
// in their own procedures, which free the edit controls' memory.
TEST_P(NavigationPage, DestroyedFieldsGetTheirLastMessages)
{
    const PageRow& page = GetParam();
    ASSERT_NO_FATAL_FAILURE(Show(page.tab));
    std::vector<HWND> fields;
    for (const FieldRow& row : ListedFieldsOf(page.tab))
        fields.push_back(Control(row.id));
    {
        SlotRecorder recorder(SavedProcs(page.tab));
        ASSERT_NO_FATAL_FAILURE(Show(OtherTab(page.tab)));
    }
    for (HWND field : fields) {
        EXPECT_FALSE(IsWindow(field));
        EXPECT_EQ(CallsOf(field, {WM_DESTROY}).size(), 1u);
        EXPECT_EQ(CallsOf(field, {WM_NCDESTROY}).size(), 1u);
    }
}

INSTANTIATE_TEST_SUITE_P(Navigation, NavigationPage, testing::ValuesIn(Pages),
                         [](const auto& row) { return std::string(row.param.name); });

// ---- Keys where nothing moves -----------------------------------------------

struct StayRow {
    const char* name;
    int tab;
    int id;
    WORD key;
};

void PrintTo(const StayRow& row, std::ostream* os)
{
    *os << row.name;
}

const StayRow Stays[] = {
    {"ErlangBResultTab", 0, erlangb::BlockingOutput, VK_TAB},
    {"ErlangBResultEnter", 0, erlangb::BlockingOutput, VK_RETURN},
    {"ExtendedErlangBResultTab", 1, erlangb::BlockingOutput, VK_TAB},
    {"ExtendedErlangBResultEnter", 1, erlangb::BlockingOutput, VK_RETURN},
    {"ErlangBButtonTab", 0, erlangb::BlockingButton, VK_TAB},
    {"ErlangBLabelTab", 0, erlangb::TrafficLabel, VK_TAB},
    {"ExtendedErlangBButtonEnter", 1, erlangb::LinesFromTrafficButton, VK_RETURN},
    {"ErlangCTrafficOutputTab", 2, erlangc::TrafficOutput, VK_TAB},
    {"ErlangCMeanWaitOutputEnter", 2, erlangc::MeanWaitOutput, VK_RETURN},
    {"ErlangCClearButtonTab", 2, erlangc::ClearAllButton, VK_TAB},
    // The traffic legend, whose identifier no header names.
    {"ErlangCLegendTab", 2, 1040, VK_TAB},
    {"ErlangAAgentsOutputTab", 3, erlanga::AgentsOutput, VK_TAB},
    {"ErlangAQueueOutputEnter", 3, erlanga::QueueOutput, VK_RETURN},
    {"ErlangAAgentsButtonEnter", 3, erlanga::AgentsButton, VK_RETURN},
};

class NavigationStay : public NavigationTestWithParam<StayRow> {};

// The result fields pass their keys through; buttons, labels and the Erlang
// C outputs are not listed, and with no dialog manager the keys do nothing
// there either: the focus stays, no text changes, no command runs.
TEST_P(NavigationStay, KeyLeavesTheFocusWhereItIs)
{
    const StayRow& row = GetParam();
    ASSERT_NO_FATAL_FAILURE(Show(row.tab));
    FillListedFields(row.tab);
    HWND control = Control(row.id);
    ASSERT_NE(control, nullptr);
    const std::string text = TextOf(control);
    SetFocus(control);
    std::vector<MSG> delivered = PressKey(row.key);
    ASSERT_FALSE(delivered.empty());
    EXPECT_EQ(delivered[0].hwnd, control);
    EXPECT_EQ(FocusedId(), row.id);
    EXPECT_EQ(TextOf(control), text);
    ExpectListedFieldsUnchanged(row.tab);
    EXPECT_TRUE(MessageBoxes().empty());
}

INSTANTIATE_TEST_SUITE_P(Navigation, NavigationStay, testing::ValuesIn(Stays),
                         [](const auto& row) { return std::string(row.param.name); });

// ---- A user at the keyboard and the mouse -----------------------------------

TEST_F(NavigationTest, ErlangBBlockingAndLinesByKeyboardAndMouse)
{
    using namespace erlangb;
    Click(TrafficInput);
    EXPECT_EQ(FocusedId(), TrafficInput);
    TypeText("10");
    PressKey(VK_TAB);
    TypeText("10");
    Click(BlockingButton);
    EXPECT_EQ(TextOf(Control(BlockingOutput)), "21.458");
    EXPECT_EQ(FocusedId(), TrafficInput);

    PressKey(VK_TAB);
    PressKey(VK_RETURN);
    EXPECT_EQ(FocusedId(), TargetBlockingInput);
    TypeText("1");
    Click(LinesFromTrafficButton);
    EXPECT_EQ(TextOf(Control(LinesInput)), "18");
    EXPECT_EQ(TextOf(Control(BlockingOutput)), "0.714");
    EXPECT_EQ(TextOf(Control(TrafficInput)), "10");
    EXPECT_EQ(FocusedId(), TrafficInput);
    EXPECT_TRUE(MessageBoxes().empty());
}

TEST_F(NavigationTest, ExtendedErlangBLinesByKeyboardAndMouse)
{
    using namespace erlangb;
    using namespace exterlangb;
    gui::ClickWithMouse(TabControl, gui::TabCentre(1));
    ASSERT_EQ(SelectedTab(), 1);
    Click(TrafficInput);
    TypeText("10");
    PressKey(VK_RETURN);
    PressKey(VK_RETURN);
    EXPECT_EQ(FocusedId(), TargetBlockingInput);
    TypeText("1");
    PressKey(VK_TAB);
    EXPECT_EQ(FocusedId(), RecallRateInput);
    TypeText("0");
    Click(LinesFromTrafficButton);
    EXPECT_EQ(TextOf(Control(LinesInput)), "18");
    EXPECT_EQ(TextOf(Control(BlockingOutput)), "0.714");
    EXPECT_EQ(FocusedId(), TrafficInput);
    EXPECT_TRUE(MessageBoxes().empty());
}

TEST_F(NavigationTest, ErlangCWaitingByKeyboardAndMouse)
{
    using namespace erlangc;
    gui::ClickWithMouse(TabControl, gui::TabCentre(2));
    ASSERT_EQ(SelectedTab(), 2);
    Click(TrafficInput);
    TypeText("10");
    PressKey(VK_TAB);
    TypeText("15");
    Click(WaitProbabilityButton);
    EXPECT_EQ(TextOf(Control(WaitProbabilityOutput)), "10.204");
    EXPECT_EQ(TextOf(Control(QueueLengthOutput)), "0.204");
    EXPECT_EQ(FocusedId(), TrafficInput);

    // a, n, P(>0), Lq, then h.
    for (int i = 0; i < 4; ++i)
        PressKey(VK_TAB);
    EXPECT_EQ(FocusedId(), HoldingTimeInput);
    TypeText("180");
    Click(MeanWaitButton);
    EXPECT_EQ(TextOf(Control(MeanWaitOutput)), "3.674");
    EXPECT_TRUE(MessageBoxes().empty());
}

TEST_F(NavigationTest, ErlangAAgentsByKeyboardAndMouse)
{
    using namespace erlanga;
    // The fourth tab is partly behind the row's arrows: a click on its start.
    RECT tab;
    SendMessageA(TabControl, TCM_GETITEMRECT, 3, reinterpret_cast<LPARAM>(&tab));
    gui::ClickWithMouse(TabControl, POINT{tab.left + 8, (tab.top + tab.bottom) / 2});
    ASSERT_EQ(SelectedTab(), 3);
    Click(CallsInput);
    TypeText("300");
    PressKey(VK_TAB);
    TypeText("1800");
    PressKey(VK_TAB);
    PressKey(VK_RETURN);
    TypeText("240");
    PressKey(VK_TAB);
    TypeText("120");
    // The agents and T left empty: the threshold is 20 s.
    for (int i = 0; i < 3; ++i)
        PressKey(VK_TAB);
    EXPECT_EQ(FocusedId(), SlTargetInput);
    TypeText("80");
    PressKey(VK_RETURN);
    EXPECT_EQ(FocusedId(), SlDefinitionInput);
    // The next definition: answered calls only.
    PressKey(VK_DOWN);
    PressKey(VK_TAB);
    EXPECT_EQ(FocusedId(), AbandonMaxInput);
    Click(AgentsButton);
    EXPECT_EQ(TextOf(Control(AgentsOutput)), "40");
    EXPECT_EQ(TextOf(Control(ScheduledOutput)), "40");
    EXPECT_EQ(TextOf(Control(ChosenSlOutput)), "83.016");
    EXPECT_EQ(TextOf(Control(AgentsInput)), "");
    EXPECT_EQ(FocusedId(), CallsInput);
    EXPECT_TRUE(MessageBoxes().empty());
}

} // namespace
