// The call-centre page in the real main window, reached by a click on its
// tab: its controls, that each text fits its control in the page's font and
// that no two controls overlap.
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <windows.h>

#include "erlanga/erlanga_page.h"
#include "shell/shell.h"
#include "tests/gui/calculator_page.h"
#include "tests/gui/gui_harness.h"
#include "text/sjis.h"

using namespace erlanga;

namespace {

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
    {2009, "COMBOBOX", "", 142, 196, 212, 21, List, 0},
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

} // namespace
