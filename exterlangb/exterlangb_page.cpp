#include "exterlangb/exterlangb_page.h"

#include "exterlangb/exterlangb_commands.h"
#include "erlangb/erlangb_controls.h"
#include "exterlangb/exterlangb_fields.h"
#include "pagekit/page_kit.h"
#include "text/sjis.h"

namespace exterlangb {

using namespace erlangb;

namespace {
constexpr int RecallRateLabel = 1013;

// In creation order, which is not the order of the identifiers: the
// identifiers tie the fields to the commands. On screen from the top: the
// notes, the result, the traffic, lines, target and recall-rate fields, and
// the buttons for B, n and a.
constexpr PageControl Controls[] = {
    {TrafficLabel, "STATIC", "呼量：a(アーラン)"_sjis, 32, 98, 115, 18, LabelStyle, 0},
    {TrafficInput, "EDIT", "", 152, 98, 170, 18, FieldStyle, WS_EX_CLIENTEDGE},
    {LinesLabel, "STATIC", "回線数：n(回線)"_sjis, 32, 128, 115, 18, LabelStyle, 0},
    {LinesInput, "EDIT", "", 152, 128, 170, 18, FieldStyle, WS_EX_CLIENTEDGE},
    {BlockingButton, "BUTTON", "呼量：a 、回線数：n -＞呼損率：B "_sjis, 57, 218, 250, 20,
     ButtonStyle, 0},
    {BlockingLabel, "STATIC", "計算呼損率：B(%)"_sjis, 32, 68, 115, 18, LabelStyle, 0},
    {BlockingOutput, "EDIT", "", 152, 67, 170, 18, FieldStyle, WS_EX_CLIENTEDGE},
    {TargetBlockingLabel, "STATIC", "目標呼損率(%)"_sjis, 32, 158, 115, 18, LabelStyle, 0},
    {TargetBlockingInput, "EDIT", "", 152, 158, 170, 18, FixedWidthFieldStyle, WS_EX_CLIENTEDGE},
    {LinesFromTrafficButton, "BUTTON", "呼量：a 、目標呼損率 -＞回線数：n"_sjis, 57, 248, 250, 20,
     ButtonStyle, 0},
    {TrafficFromLinesButton, "BUTTON", "目標呼損率、回線数：n -＞呼量：a"_sjis, 57, 278, 250, 20,
     ButtonStyle, 0},
    {RangeNote, "STATIC", "・目標呼損率は、0.01%～99.99%の範囲で指定"_sjis, 31, 18, 300, 18,
     NoteStyle, 0},
    {UsageNote, "STATIC", "・数値をセットして下のボタンをクリックして計算"_sjis, 31, 38, 300, 18,
     NoteStyle, 0},
    {RecallRateLabel, "STATIC", "再呼率：r(%)"_sjis, 32, 188, 115, 18, LabelStyle, 0},
    {RecallRateInput, "EDIT", "", 152, 188, 170, 18, FieldStyle, WS_EX_CLIENTEDGE},
};

static_assert(EditsAreTheFields(Controls, exterlangb::Fields));

constexpr ButtonCommand Commands[] = {
    {BlockingButton, ExtendedBlockingCommand},
    {LinesFromTrafficButton, ExtendedLinesCommand},
    {TrafficFromLinesButton, ExtendedTrafficCommand},
};

constexpr PageLayout Page = {Controls, ExtendedErlangBFont, Commands};
} // namespace

LRESULT CALLBACK ExtendedErlangBPageHandler(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return HandlePageMessage(Page, window, message, wParam, lParam);
}

} // namespace exterlangb
