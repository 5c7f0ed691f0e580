#include "erlangc/erlangc_page.h"

#include "erlangc/erlangc_commands.h"
#include "erlangc/erlangc_frame.h"
#include "erlangc/erlangc_fields.h"
#include "pagekit/page_kit.h"
#include "text/sjis.h"

namespace erlangc {

namespace {
// The legends, labels and groups, which no command reads.
constexpr int HoldingTimeLabel = 1000;
constexpr int TrafficInputLabel = 1001;
constexpr int WaitProbabilityInputLabel = 1005;
constexpr int LinesInputLabel = 1007;
constexpr int MeanWaitInputLabel = 1013;
constexpr int QueueLengthInputLabel = 1015;
constexpr int WaitLimitLabel = 1016;
constexpr int WaitExceedInputLabel = 1017;
constexpr int InputGroup = 1018;
constexpr int TrafficOutputLabel = 1022;
constexpr int LinesOutputLabel = 1023;
constexpr int WaitProbabilityOutputLabel = 1024;
constexpr int MeanWaitOutputLabel = 1025;
constexpr int QueueLengthOutputLabel = 1026;
constexpr int WaitExceedOutputLabel = 1027;
constexpr int OutputGroup = 1033;
constexpr int TrafficLegend = 1040;
constexpr int LinesLegend = 1041;
constexpr int WaitProbabilityLegend = 1042;
constexpr int HoldingTimeLegend = 1043;
constexpr int MeanWaitLegend = 1044;
constexpr int QueueLengthLegend = 1045;
constexpr int WaitLimitLegend = 1046;
constexpr int WaitExceedLegend = 1047;

using namespace grouped;

// In creation order. On screen the inputs stand from the top as a, n,
// P(>0), Lq, h, Wq, T and P(>T); the legends announce 5000000 for a and n
// and 99.9 % for P(>0), below what the commands accept.
constexpr PageControl Controls[] = {
    {TrafficInputLabel, "STATIC", "a (erl)", 21, 191, 60, 18, LabelStyle, 0},
    {LinesInputLabel, "STATIC", "n", 21, 209, 60, 18, LabelStyle, 0},
    {WaitProbabilityInputLabel, "STATIC", "P(>0) (%)", 21, 229, 63, 18, LabelStyle, 0},
    {HoldingTimeLabel, "STATIC", "h (sec)", 21, 269, 60, 18, LabelStyle, 0},
    {MeanWaitInputLabel, "STATIC", "Wq (sec)", 21, 289, 61, 18, LabelStyle, 0},
    {QueueLengthInputLabel, "STATIC", "Lq", 21, 249, 60, 18, LabelStyle, 0},
    {WaitLimitLabel, "STATIC", "T (sec)", 21, 309, 60, 18, LabelStyle, 0},
    {WaitExceedInputLabel, "STATIC", "P(>T) (%)", 21, 329, 64, 18, LabelStyle, 0},
    {InputGroup, "BUTTON", "入力"_sjis, 16, 177, 200, 175, GroupStyle, 0},
    {TrafficInput, "EDIT", "", 86, 189, 120, 18, FieldStyle, WS_EX_CLIENTEDGE},
    {HoldingTimeInput, "EDIT", "", 86, 269, 120, 18, FieldStyle, WS_EX_CLIENTEDGE},
    {LinesInput, "EDIT", "", 86, 209, 120, 18, FieldStyle, WS_EX_CLIENTEDGE},
    {WaitProbabilityInput, "EDIT", "", 86, 229, 120, 18, FieldStyle, WS_EX_CLIENTEDGE},
    {MeanWaitInput, "EDIT", "", 86, 289, 120, 18, FieldStyle, WS_EX_CLIENTEDGE},
    {QueueLengthInput, "EDIT", "", 86, 249, 120, 18, FieldStyle, WS_EX_CLIENTEDGE},
    {WaitLimitInput, "EDIT", "", 86, 309, 120, 18, FieldStyle, WS_EX_CLIENTEDGE},
    // Nothing on the page takes dropped files, so this field, like the
    // others, does not accept them.
    {WaitExceedInput, "EDIT", "", 86, 329, 120, 18, FieldStyle, WS_EX_CLIENTEDGE},
    {TrafficOutputLabel, "STATIC", "a (erl)", 21, 366, 60, 18, LabelStyle, 0},
    {LinesOutputLabel, "STATIC", "n", 21, 384, 60, 18, LabelStyle, 0},
    {WaitProbabilityOutputLabel, "STATIC", "P(>0) (%)", 21, 404, 63, 18, LabelStyle, 0},
    {MeanWaitOutputLabel, "STATIC", "Wq (sec)", 21, 444, 61, 18, LabelStyle, 0},
    {QueueLengthOutputLabel, "STATIC", "Lq", 21, 419, 60, 18, LabelStyle, 0},
    {WaitExceedOutputLabel, "STATIC", "P(>T) (%)", 21, 464, 64, 18, LabelStyle, 0},
    {TrafficOutput, "EDIT", "", 86, 364, 120, 18, FieldStyle, WS_EX_CLIENTEDGE},
    {LinesOutput, "EDIT", "", 86, 384, 120, 18, FieldStyle, WS_EX_CLIENTEDGE},
    {WaitProbabilityOutput, "EDIT", "", 86, 404, 120, 18, FieldStyle, WS_EX_CLIENTEDGE},
    {QueueLengthOutput, "EDIT", "", 86, 424, 120, 18, FieldStyle, WS_EX_CLIENTEDGE},
    {WaitExceedOutput, "EDIT", "", 86, 464, 120, 18, FieldStyle, WS_EX_CLIENTEDGE},
    {OutputGroup, "BUTTON", "出力"_sjis, 16, 355, 200, 135, GroupStyle, 0},
    {MeanWaitOutput, "EDIT", "", 86, 444, 120, 18, FieldStyle, WS_EX_CLIENTEDGE},
    {WaitProbabilityButton, "BUTTON", "a、n → P(>0)、Lq"_sjis, 221, 222, 135, 20, ButtonStyle, 0},
    {LinesForWaitProbabilityButton, "BUTTON", "P(>0)、a → n"_sjis, 221, 252, 135, 20, ButtonStyle,
     0},
    {TrafficForWaitProbabilityButton, "BUTTON", "P(>0)、n → a"_sjis, 221, 312, 135, 20, ButtonStyle,
     0},
    {MeanWaitButton, "BUTTON", "a、n、h → Wq"_sjis, 221, 357, 135, 20, ButtonStyle, 0},
    {LinesForMeanWaitButton, "BUTTON", "Wq、a、h → n"_sjis, 221, 387, 135, 20, ButtonStyle, 0},
    {LinesForQueueLengthButton, "BUTTON", "Lq、a → n"_sjis, 221, 282, 135, 20, ButtonStyle, 0},
    {WaitExceedButton, "BUTTON", "a、n、h、T → P(>T)"_sjis, 221, 432, 135, 20, ButtonStyle, 0},
    {LinesForWaitExceedButton, "BUTTON", "P(>T)、a、h、T → n"_sjis, 221, 462, 135, 20, ButtonStyle,
     0},
    {TrafficLegend, "STATIC", "a：呼量(erl) 入力範囲：5000000以下 <n"_sjis, 31, 17, 256, 15,
     LegendStyle, 0},
    {LinesLegend, "STATIC", "n：回線数 入力範囲：5000000以下 >a"_sjis, 31, 37, 245, 15, LegendStyle,
     0},
    // The blank before 入力範囲 is the ideographic space U+3000.
    {WaitProbabilityLegend, "STATIC", "P(>0)(%)：待ち確率(%)\u3000入力範囲：0.01%～99.9%"_sjis, 31,
     57, 305, 15, LegendStyle, 0},
    {HoldingTimeLegend, "STATIC", "h：平均保留時間(sec)"_sjis, 31, 77, 144, 15, LegendStyle, 0},
    {MeanWaitLegend, "STATIC", "Wq：平均待ち時間(sec)"_sjis, 31, 97, 152, 15, LegendStyle, 0},
    {QueueLengthLegend, "STATIC", "Lq：平均待ち行列数"_sjis, 31, 117, 131, 15, LegendStyle, 0},
    {WaitLimitLegend, "STATIC", "T：待ち時間(sec)"_sjis, 31, 137, 113, 15, LegendStyle, 0},
    {WaitExceedLegend, "STATIC", "P(>T)：T秒以上待つ確率(%)"_sjis, 31, 157, 180, 15, LegendStyle,
     0},
    {ClearAllButton, "BUTTON", "全入出力クリア"_sjis, 221, 182, 135, 20, ButtonStyle, 0},
};

static_assert(EditsAreTheFields(Controls, Fields));

constexpr ButtonCommand Commands[] = {
    {ClearAllButton, ClearAllCommand},
    {WaitProbabilityButton, WaitProbabilityCommand},
    {LinesForWaitProbabilityButton, LinesForWaitProbabilityCommand},
    {TrafficForWaitProbabilityButton, TrafficForWaitProbabilityCommand},
    {MeanWaitButton, MeanWaitCommand},
    {LinesForMeanWaitButton, LinesForMeanWaitCommand},
    {LinesForQueueLengthButton, LinesForQueueLengthCommand},
    {WaitExceedButton, WaitExceedCommand},
    {LinesForWaitExceedButton, LinesForWaitExceedCommand},
};

constexpr PageLayout Page = {Controls, ErlangCFont, Commands};
} // namespace

LRESULT CALLBACK ErlangCPageHandler(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return HandlePageMessage(Page, window, message, wParam, lParam);
}

} // namespace erlangc
