#include "erlanga/erlanga_page.h"

#include <optional>
#include <string>
#include <string_view>

#include "erlanga/erlanga_commands.h"
#include "erlanga/erlanga_fields.h"
#include "numtext/exact_text.h"
#include "numtext/numtext.h"
#include "pagekit/page_kit.h"
#include "pageops/field_page.h"
#include "text/sjis.h"

namespace erlanga {

namespace {
// The labels, groups and legends, which no command reads.
constexpr int CallsLabel = 2050;
constexpr int IntervalLabel = 2051;
constexpr int TrafficLabel = 2052;
constexpr int HandlingTimeLabel = 2053;
constexpr int PatienceLabel = 2054;
constexpr int AgentsLabel = 2055;
constexpr int ThresholdLabel = 2056;
constexpr int SlTargetLabel = 2057;
constexpr int SlDefinitionLabel = 2058;
constexpr int AbandonMaxLabel = 2059;
constexpr int AsaMaxLabel = 2060;
constexpr int OccupancyMaxLabel = 2061;
constexpr int ShrinkageLabel = 2062;
constexpr int AgentsOutputLabel = 2063;
constexpr int ScheduledLabel = 2064;
constexpr int WaitProbabilityLabel = 2065;
constexpr int AbandonProbabilityLabel = 2066;
constexpr int AnsweredWaitLabel = 2067;
constexpr int ChosenSlLabel = 2068;
constexpr int OccupancyLabel = 2069;
constexpr int QueueLabel = 2070;
constexpr int InputGroup = 2080;
constexpr int TargetGroup = 2081;
constexpr int OutputGroup = 2082;
constexpr int DefaultsLegend = 2090;
constexpr int IntervalLegend = 2091;
constexpr int ThresholdLegend = 2092;
constexpr int ShrinkageLegend = 2093;
constexpr int PatienceLegend = 2094;
constexpr int PatienceInfinityLegend = 2095;

using namespace grouped;

// A list to choose from, not to type in. Its height in the table is that
// of the open list, which holds every definition.
constexpr DWORD ListStyle = WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST;

// In creation order, which is the order on screen: the three groups down
// the left, the definition list across the page, and the buttons and the
// legends on the right.
constexpr PageControl Controls[] = {
    {InputGroup, "BUTTON", "入力"_sjis, 6, 2, 222, 158, GroupStyle, 0},
    {CallsLabel, "STATIC", "呼数"_sjis, 10, 18, 128, 18, LabelStyle, 0},
    {CallsInput, "EDIT", "", 142, 16, 80, 18, FieldStyle, WS_EX_CLIENTEDGE},
    {IntervalLabel, "STATIC", "集計時間 (sec)"_sjis, 10, 38, 128, 18, LabelStyle, 0},
    {IntervalInput, "EDIT", "", 142, 36, 80, 18, FieldStyle, WS_EX_CLIENTEDGE},
    {TrafficLabel, "STATIC", "呼量 a (erl)"_sjis, 10, 58, 128, 18, LabelStyle, 0},
    {TrafficInput, "EDIT", "", 142, 56, 80, 18, FieldStyle, WS_EX_CLIENTEDGE},
    {HandlingTimeLabel, "STATIC", "平均処理時間 (sec)"_sjis, 10, 78, 128, 18, LabelStyle, 0},
    {HandlingTimeInput, "EDIT", "", 142, 76, 80, 18, FieldStyle, WS_EX_CLIENTEDGE},
    {PatienceLabel, "STATIC", "平均待ち許容時間 (sec)"_sjis, 10, 98, 128, 18, LabelStyle, 0},
    {PatienceInput, "EDIT", "", 142, 96, 80, 18, FieldStyle, WS_EX_CLIENTEDGE},
    {AgentsLabel, "STATIC", "オペレーター数 n"_sjis, 10, 118, 128, 18, LabelStyle, 0},
    {AgentsInput, "EDIT", "", 142, 116, 80, 18, FieldStyle, WS_EX_CLIENTEDGE},
    {ThresholdLabel, "STATIC", "基準時間 T (sec)"_sjis, 10, 138, 128, 18, LabelStyle, 0},
    {ThresholdInput, "EDIT", "", 142, 136, 80, 18, FieldStyle, WS_EX_CLIENTEDGE},
    {TargetGroup, "BUTTON", "目標"_sjis, 6, 162, 354, 140, GroupStyle, 0},
    {SlTargetLabel, "STATIC", "目標サービスレベル (%)"_sjis, 10, 178, 128, 18, LabelStyle, 0},
    {SlTargetInput, "EDIT", "", 142, 176, 80, 18, FieldStyle, WS_EX_CLIENTEDGE},
    {SlDefinitionLabel, "STATIC", "サービスレベル定義"_sjis, 10, 200, 128, 18, LabelStyle, 0},
    {SlDefinitionInput, "COMBOBOX", "", 142, 196, 212, 120, ListStyle, 0},
    {AbandonMaxLabel, "STATIC", "放棄率上限 (%)"_sjis, 10, 222, 128, 18, LabelStyle, 0},
    {AbandonMaxInput, "EDIT", "", 142, 220, 80, 18, FieldStyle, WS_EX_CLIENTEDGE},
    {AsaMaxLabel, "STATIC", "平均応答時間上限 (sec)"_sjis, 10, 242, 128, 18, LabelStyle, 0},
    {AsaMaxInput, "EDIT", "", 142, 240, 80, 18, FieldStyle, WS_EX_CLIENTEDGE},
    {OccupancyMaxLabel, "STATIC", "稼働率上限 (%)"_sjis, 10, 262, 128, 18, LabelStyle, 0},
    {OccupancyMaxInput, "EDIT", "", 142, 260, 80, 18, FieldStyle, WS_EX_CLIENTEDGE},
    {ShrinkageLabel, "STATIC", "シュリンケージ (%)"_sjis, 10, 282, 128, 18, LabelStyle, 0},
    {ShrinkageInput, "EDIT", "", 142, 280, 80, 18, FieldStyle, WS_EX_CLIENTEDGE},
    {OutputGroup, "BUTTON", "出力"_sjis, 6, 304, 222, 178, GroupStyle, 0},
    {AgentsOutputLabel, "STATIC", "オペレーター数 n"_sjis, 10, 320, 128, 18, LabelStyle, 0},
    {AgentsOutput, "EDIT", "", 142, 318, 80, 18, FieldStyle, WS_EX_CLIENTEDGE},
    {ScheduledLabel, "STATIC", "必要要員数"_sjis, 10, 340, 128, 18, LabelStyle, 0},
    {ScheduledOutput, "EDIT", "", 142, 338, 80, 18, FieldStyle, WS_EX_CLIENTEDGE},
    {WaitProbabilityLabel, "STATIC", "待ち確率 (%)"_sjis, 10, 360, 128, 18, LabelStyle, 0},
    {WaitProbabilityOutput, "EDIT", "", 142, 358, 80, 18, FieldStyle, WS_EX_CLIENTEDGE},
    {AbandonProbabilityLabel, "STATIC", "放棄率 (%)"_sjis, 10, 380, 128, 18, LabelStyle, 0},
    {AbandonProbabilityOutput, "EDIT", "", 142, 378, 80, 18, FieldStyle, WS_EX_CLIENTEDGE},
    {AnsweredWaitLabel, "STATIC", "平均応答時間 (sec)"_sjis, 10, 400, 128, 18, LabelStyle, 0},
    {AnsweredWaitOutput, "EDIT", "", 142, 398, 80, 18, FieldStyle, WS_EX_CLIENTEDGE},
    {ChosenSlLabel, "STATIC", "サービスレベル (%)"_sjis, 10, 420, 128, 18, LabelStyle, 0},
    {ChosenSlOutput, "EDIT", "", 142, 418, 80, 18, FieldStyle, WS_EX_CLIENTEDGE},
    {OccupancyLabel, "STATIC", "稼働率 (%)"_sjis, 10, 440, 128, 18, LabelStyle, 0},
    {OccupancyOutput, "EDIT", "", 142, 438, 80, 18, FieldStyle, WS_EX_CLIENTEDGE},
    {QueueLabel, "STATIC", "平均待ち呼数"_sjis, 10, 460, 128, 18, LabelStyle, 0},
    {QueueOutput, "EDIT", "", 142, 458, 80, 18, FieldStyle, WS_EX_CLIENTEDGE},
    {ClearAllButton, "BUTTON", "全入出力クリア"_sjis, 234, 10, 126, 20, ButtonStyle, 0},
    {ErlangAButton, "BUTTON", "n → 各指標"_sjis, 234, 40, 126, 20, ButtonStyle, 0},
    {AgentsButton, "BUTTON", "目標 → n、要員数"_sjis, 234, 70, 126, 20, ButtonStyle, 0},
    {DefaultsLegend, "STATIC", "空欄のときの値"_sjis, 234, 314, 126, 15, LegendStyle, 0},
    {IntervalLegend, "STATIC", "集計時間：3600 sec"_sjis, 240, 332, 120, 15, LegendStyle, 0},
    {ThresholdLegend, "STATIC", "基準時間 T：20 sec"_sjis, 240, 350, 120, 15, LegendStyle, 0},
    {ShrinkageLegend, "STATIC", "シュリンケージ：0 %"_sjis, 240, 368, 120, 15, LegendStyle, 0},
    {PatienceLegend, "STATIC", "平均待ち許容時間が"_sjis, 234, 394, 126, 15, LegendStyle, 0},
    {PatienceInfinityLegend, "STATIC", "inf なら放棄なし"_sjis, 240, 412, 120, 15, LegendStyle, 0},
};

static_assert(EditsAreTheFields(Controls, PageFields));

// The output field of `definition`: the one its name is the symbol of.
constexpr int OutputOf(const Definition& definition)
{
    for (const PageField& field : Fields)
        if (std::string_view(field.symbol) == definition.name)
            return field.id;
    return 0;
}

constexpr bool EveryDefinitionHasAnOutput()
{
    for (const Definition& definition : Definitions)
        if (OutputOf(definition) == 0)
            return false;
    return true;
}
static_assert(EveryDefinitionHasAnOutput());

// The definition whose Japanese text is `text`, as the list shows it.
const Definition* Listed(const std::string& text)
{
    for (const Definition& definition : Definitions)
        if (text == definition.japanese)
            return &definition;
    return nullptr;
}

// A result as the other pages show one: rounded to three decimals.
std::string Rounded(const std::string& text)
{
    std::optional<double> v = StrictNumber(text, true);
    return v ? FormatResult(*v) : text;
}

// The window as the batch commands see it. They read the definition's name
// where the list shows it in Japanese; of what they write, the page shows
// the agents found apart from the agents given, the service level of the
// definition chosen, and every other result it has a field for rounded.
class ShownPage final : public FieldPage {
public:
    explicit ShownPage(FieldPage& window)
        : window_(window), chosen_(Listed(window.Text(SlDefinitionInput)))
    {}

    std::string Text(int id) override
    {
        return id == SlDefinitionInput && chosen_ != nullptr ? chosen_->name : window_.Text(id);
    }

    void SetText(int id, const std::string& text) override
    {
        if (id == AgentsInput)
            window_.SetText(AgentsOutput, text);
        else if (id == ScheduledOutput)
            window_.SetText(id, text);
        else if (chosen_ != nullptr && id == OutputOf(*chosen_))
            window_.SetText(ChosenSlOutput, Rounded(text));
        else if (FindPageField(PageFields, id) != nullptr)
            window_.SetText(id, Rounded(text));
    }

    void ShowMessage(const char* text, const char* caption) override
    {
        window_.ShowMessage(text, caption);
    }

    void Focus(int id) override { window_.Focus(id); }

private:
    FieldPage& window_;
    const Definition* chosen_;
};

// Runs `command` on the window with its outputs emptied first, so that a
// refused input leaves none of an earlier click's.
void Run(FieldPage& window, void (*command)(FieldPage&))
{
    for (const PageField& field : PageFields)
        if (field.role == FieldRole::Output)
            window.SetText(field.id, "");
    ShownPage shown(window);
    command(shown);
}

void MeasuresCommand(FieldPage& window)
{
    Run(window, ErlangACommand);
}

void StaffingCommand(FieldPage& window)
{
    Run(window, ErlangAAgentsCommand);
}

// Every field empty (the list is chosen afresh by the handler), the focus
// on the first.
void ClearAllCommand(FieldPage& window)
{
    for (const PageField& field : PageFields)
        if (field.id != SlDefinitionInput)
            window.SetText(field.id, "");
    window.Focus(CallsInput);
}

constexpr ButtonCommand Commands[] = {
    {ClearAllButton, ClearAllCommand},
    {ErlangAButton, MeasuresCommand},
    {AgentsButton, StaffingCommand},
};

constexpr PageLayout Page = {Controls, ErlangCFont, Commands};

// The first definition, the batch program's default, is chosen on a new
// page and after clearing.
void ChooseFirstDefinition(HWND window)
{
    SendMessageA(GetDlgItem(window, SlDefinitionInput), CB_SETCURSEL, 0, 0);
}
} // namespace

LRESULT CALLBACK ErlangAPageHandler(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT result = HandlePageMessage(Page, window, message, wParam, lParam);
    if (message == WM_INITDIALOG) {
        for (const Definition& definition : Definitions)
            SendMessageA(GetDlgItem(window, SlDefinitionInput), CB_ADDSTRING, 0,
                         reinterpret_cast<LPARAM>(definition.japanese));
        ChooseFirstDefinition(window);
    }
    if (message == WM_COMMAND && wParam == MAKEWPARAM(ClearAllButton, BN_CLICKED))
        ChooseFirstDefinition(window);
    return result;
}

} // namespace erlanga
