#include "erlangb/erlangb_page.h"

#include "erlangb/erlangb_commands.h"
#include "erlangb/erlangb_controls.h"
#include "erlangb/erlangb_fields.h"
#include "pagekit/page_kit.h"
#include "text/sjis.h"

namespace erlangb {

namespace {
// In creation order; on screen from the top: the notes, the result, the
// traffic, lines and target fields, and the buttons for B, n and a.
constexpr PageControl Controls[] = {
    {UsageNote, "STATIC", "・数値をセットして下のボタンをクリックして計算"_sjis, 31, 42, 300, 18,
     NoteStyle, 0},
    {RangeNote, "STATIC", "・目標呼損率は、0.01%～99.99%の範囲で指定"_sjis, 31, 22, 300, 18,
     NoteStyle, 0},
    {TrafficFromLinesButton, "BUTTON", "回線数：n、目標呼損率 -＞呼量：a"_sjis, 57, 247, 250, 20,
     ButtonStyle, 0},
    {LinesFromTrafficButton, "BUTTON", "呼量：a 、目標呼損率 -＞回線数：n"_sjis, 57, 217, 250, 20,
     ButtonStyle, 0},
    {TargetBlockingInput, "EDIT", "", 152, 157, 170, 18, FixedWidthFieldStyle, WS_EX_CLIENTEDGE},
    {TargetBlockingLabel, "STATIC", "目標呼損率(%)"_sjis, 32, 156, 115, 18, LabelStyle, 0},
    {BlockingOutput, "EDIT", "", 152, 67, 170, 18, FieldStyle, WS_EX_CLIENTEDGE},
    {BlockingLabel, "STATIC", "計算呼損率：B(%)"_sjis, 32, 67, 115, 18, LabelStyle, 0},
    {BlockingButton, "BUTTON", "呼量：a 、回線数：n -＞呼損率：B "_sjis, 57, 187, 250, 20,
     ButtonStyle, 0},
    {LinesInput, "EDIT", "", 152, 127, 170, 18, FieldStyle, WS_EX_CLIENTEDGE},
    {LinesLabel, "STATIC", "回線数：n(回線)"_sjis, 32, 127, 115, 18, LabelStyle, 0},
    {TrafficInput, "EDIT", "", 152, 97, 170, 18, FieldStyle, WS_EX_CLIENTEDGE},
    {TrafficLabel, "STATIC", "呼量：a(アーラン)"_sjis, 32, 97, 115, 18, LabelStyle, 0},
};

static_assert(EditsAreTheFields(Controls, Fields));

constexpr ButtonCommand Commands[] = {
    {BlockingButton, BlockingCommand},
    {LinesFromTrafficButton, LinesCommand},
    {TrafficFromLinesButton, TrafficCommand},
};

constexpr PageLayout Page = {Controls, ErlangBFont, Commands};
} // namespace

LRESULT CALLBACK ErlangBPageHandler(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return HandlePageMessage(Page, window, message, wParam, lParam);
}

} // namespace erlangb
