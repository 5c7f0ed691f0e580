// The main window, its tab control and the page shown under the selected
// tab, driven through the real controls; and the real program as a process
// of its own.
#include <algorithm>
#include <iterator>
#include <optional>
#include <string>

#include <gtest/gtest.h>
#include <windows.h>

#include "erlangb/erlangb_commands.h"
#include "shell/navigation.h"
#include "shell/shell.h"
#include "tests/gui/gui_harness.h"
#include "text/sjis.h"

namespace {

using gui::ClassOf;
using gui::ClickTab;
using gui::Control;
using gui::PageWindows;
using gui::SelectedTab;
using gui::SetText;
using gui::TextOf;

using ShellTest = gui::ShellWindowTest;

TEST_F(ShellTest, MainWindowHasItsCaptionFixedSizeAndStyle)
{
    EXPECT_EQ(ClassOf(MainWindow), "NORMAL0");
    EXPECT_EQ(TextOf(MainWindow), "Kestrova V2.3");
    RECT r;
    GetWindowRect(MainWindow, &r);
    EXPECT_EQ(r.right - r.left, 380);
    EXPECT_EQ(r.bottom - r.top, 550);
    LONG style = GetWindowLongA(MainWindow, GWL_STYLE);
    EXPECT_EQ(style & 0x10CA0000, 0x10CA0000); // visible, caption, system menu, minimise box
    EXPECT_FALSE(style & WS_MAXIMIZEBOX);
    EXPECT_FALSE(style & WS_THICKFRAME);
    EXPECT_FALSE(GetParent(MainWindow));
}

struct ClassRow {
    const char* name;
    WNDPROC procedure;
};

void PrintTo(const ClassRow& row, std::ostream* os)
{
    *os << row.name;
}

class WindowClassTest : public gui::ShellWindowTestWithParam<ClassRow> {};

TEST_P(WindowClassTest, IsRegisteredWithTheSystemIconsCursorAndPageBrush)
{
    WNDCLASSEXA wc = {};
    wc.cbSize = sizeof wc;
    ASSERT_TRUE(GetClassInfoExA(GetModuleHandleA(nullptr), GetParam().name, &wc));
    EXPECT_EQ(wc.style, static_cast<UINT>(CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS));
    EXPECT_EQ(wc.lpfnWndProc, GetParam().procedure);
    EXPECT_EQ(wc.cbClsExtra, 0);
    EXPECT_EQ(wc.cbWndExtra, 0);
    EXPECT_EQ(wc.hIcon, LoadIconA(nullptr, IDI_APPLICATION));
    EXPECT_EQ(wc.hIconSm, LoadIconA(nullptr, IDI_WINLOGO));
    EXPECT_EQ(wc.hCursor, LoadCursorA(nullptr, IDC_ARROW));
    EXPECT_EQ(wc.hbrBackground, PageBrush);
    EXPECT_EQ(wc.lpszMenuName, nullptr);
}

INSTANTIATE_TEST_SUITE_P(Shell, WindowClassTest,
                         testing::Values(ClassRow{"NORMAL0", MainWindowProc},
                                         ClassRow{"NORMALDLG", PageClassProc}));

TEST_F(ShellTest, TabControlCoversTheClientAreaWithFourTabs)
{
    EXPECT_EQ(ClassOf(TabControl), "SysTabControl32");
    EXPECT_EQ(GetParent(TabControl), MainWindow);
    EXPECT_EQ(GetDlgCtrlID(TabControl), 0);
    // The tab control adds WS_CLIPSIBLINGS to the style it was given.
    EXPECT_EQ(GetWindowLongA(TabControl, GWL_STYLE) & ~WS_CLIPSIBLINGS, WS_CHILD | WS_VISIBLE);
    EXPECT_EQ(reinterpret_cast<HFONT>(SendMessageA(TabControl, WM_GETFONT, 0, 0)), UiFonts[0]);
    RECT client, tab;
    GetClientRect(MainWindow, &client);
    GetWindowRect(TabControl, &tab);
    MapWindowPoints(nullptr, MainWindow, reinterpret_cast<POINT*>(&tab), 2);
    EXPECT_TRUE(EqualRect(&client, &tab));

    const char* texts[] = {"アーランB V4.0"_sjis, "拡張アーランB V2.0"_sjis, "アーランC V2.2"_sjis,
                           "アーランA V1.0"_sjis};
    ASSERT_EQ(SendMessageA(TabControl, TCM_GETITEMCOUNT, 0, 0), 4);
    for (int i = 0; i < 4; ++i) {
        char text[64] = "";
        TCITEMA item = {};
        item.mask = TCIF_TEXT;
        item.pszText = text;
        item.cchTextMax = sizeof text;
        SendMessageA(TabControl, TCM_GETITEMA, i, reinterpret_cast<LPARAM>(&item));
        EXPECT_STREQ(text, texts[i]) << "tab " << i;
    }
    // The tab texts are Shift-JIS: "アーラン" is 83 41 81 5B 83 89 83 93.
    EXPECT_STREQ(texts[0], "\x83\x41\x81\x5B\x83\x89\x83\x93"
                           "B V4.0");
}

TEST_F(ShellTest, StartsOnTheFirstTabWithTheErlangBPageShown)
{
    EXPECT_EQ(SelectedTab(), 0);
    ASSERT_EQ(PageWindows().size(), 1u);
    EXPECT_EQ(PageWindows()[0], CurrentPage);
    EXPECT_EQ(TextOf(CurrentPage), "TabWnd0");
    EXPECT_TRUE(IsWindowVisible(CurrentPage));
}

struct PageRow {
    int tab;
    const char* name;
    WNDPROC procedure;
};

void PrintTo(const PageRow& row, std::ostream* os)
{
    *os << "tab " << row.tab << " " << row.name;
}

class PageTest : public gui::ShellWindowTestWithParam<PageRow> {};

TEST_P(PageTest, ClickOnTheTabShowsOnlyItsPageOverTheDisplayArea)
{
    ClickTab(GetParam().tab == 1 ? 2 : 1); // away first, so every row changes tab
    ClickTab(GetParam().tab);
    EXPECT_EQ(SelectedTab(), GetParam().tab);
    ASSERT_EQ(PageWindows().size(), 1u);
    HWND page = PageWindows()[0];
    EXPECT_EQ(page, CurrentPage);
    EXPECT_EQ(TextOf(page), GetParam().name);
    EXPECT_EQ(GetDlgCtrlID(page), 0);
    EXPECT_EQ(GetWindowLongA(page, GWL_STYLE), WS_CHILD | WS_VISIBLE);
    EXPECT_EQ(GetWindowLongPtrA(page, GWLP_WNDPROC),
              reinterpret_cast<LONG_PTR>(GetParam().procedure));
    RECT area, shown;
    GetClientRect(TabControl, &area);
    SendMessageA(TabControl, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&area));
    shown = gui::RectInParent(page);
    EXPECT_TRUE(EqualRect(&area, &shown))
        << shown.left << "," << shown.top << "," << shown.right << "," << shown.bottom;
}

INSTANTIATE_TEST_SUITE_P(Shell, PageTest,
                         testing::Values(PageRow{0, "TabWnd0", ErlangBPageProc},
                                         PageRow{1, "TabWnd1", ExtendedErlangBPageProc},
                                         PageRow{2, "TabWnd2", ErlangCPageProc},
                                         PageRow{3, "TabWnd3", ErlangANavigation::Procedure}));

TEST_F(ShellTest, ClickOnTheSelectedTabChangesNothing)
{
    HWND page = CurrentPage;
    SetText(Control(erlangb::TrafficInput), "12.5");
    ClickTab(0);
    EXPECT_EQ(SelectedTab(), 0);
    EXPECT_EQ(CurrentPage, page);
    EXPECT_EQ(PageWindows().size(), 1u);
    EXPECT_EQ(TextOf(Control(erlangb::TrafficInput)), "12.5");
}

TEST_F(ShellTest, TypedValuesAreGoneAfterSwitchingAwayAndBack)
{
    HWND first = CurrentPage;
    SetText(Control(erlangb::TrafficInput), "12.5");
    ClickTab(2);
    EXPECT_FALSE(IsWindow(first));
    ClickTab(0);
    ASSERT_EQ(PageWindows().size(), 1u);
    EXPECT_EQ(TextOf(CurrentPage), "TabWnd0");
    EXPECT_EQ(TextOf(Control(erlangb::TrafficInput)), "");
}

TEST_F(ShellTest, ClosingDeletesFontsAndBrushAndQuitsWithZero)
{
    HFONT fonts[4];
    std::copy(std::begin(UiFonts), std::end(UiFonts), fonts);
    HBRUSH brush = PageBrush;
    for (HFONT f : fonts)
        ASSERT_EQ(GetObjectType(f), static_cast<DWORD>(OBJ_FONT));
    ASSERT_EQ(GetObjectType(brush), static_cast<DWORD>(OBJ_BRUSH));

    SendMessageA(MainWindow, WM_CLOSE, 0, 0);
    EXPECT_FALSE(IsWindow(MainWindow));
    for (HFONT f : fonts)
        EXPECT_EQ(GetObjectType(f), 0u);
    EXPECT_EQ(GetObjectType(brush), 0u);
    EXPECT_EQ(gui::PumpMessages(), std::optional<WPARAM>(0));
}

// The four fonts are alike: 12-pixel "ＭＳ Ｐゴシック" with the Shift-JIS
// character set.
TEST_F(ShellTest, FontsAreTwelvePixelShiftJisGothic)
{
    for (HFONT font : UiFonts) {
        LOGFONTA f = {};
        ASSERT_EQ(GetObjectA(font, sizeof f, &f), static_cast<int>(sizeof f));
        EXPECT_EQ(f.lfHeight, -12);
        EXPECT_EQ(f.lfWidth, 0);
        EXPECT_EQ(f.lfWeight, FW_NORMAL);
        EXPECT_FALSE(f.lfItalic || f.lfUnderline || f.lfStrikeOut);
        EXPECT_EQ(f.lfCharSet, SHIFTJIS_CHARSET);
        EXPECT_EQ(f.lfOutPrecision, OUT_STROKE_PRECIS);
        EXPECT_EQ(f.lfClipPrecision, CLIP_STROKE_PRECIS);
        EXPECT_EQ(f.lfQuality, DRAFT_QUALITY);
        EXPECT_EQ(f.lfPitchAndFamily, FF_SWISS | DEFAULT_PITCH);
        EXPECT_STREQ(f.lfFaceName, "\x82\x6c\x82\x72\x20\x82\x6f\x83\x53\x83\x56\x83\x62\x83\x4e");
    }
    EXPECT_NE(UiFonts[0], UiFonts[1]);
}

// ---- The program itself ---------------------------------------------------

struct ProgramWindow {
    DWORD process;
    HWND window;
};

BOOL CALLBACK FindProgramWindow(HWND window, LPARAM lParam)
{
    auto* found = reinterpret_cast<ProgramWindow*>(lParam);
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    if (process != found->process || ClassOf(window) != "NORMAL0")
        return TRUE;
    found->window = window;
    return FALSE;
}

TEST(Program, ShowsItsMainWindowAndExitsWithZeroWhenClosed)
{
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION program = {};
    char commandLine[] = KESTROVA_EXE;
    ASSERT_TRUE(CreateProcessA(nullptr, commandLine, nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                               &startup, &program))
        << KESTROVA_EXE << " error " << GetLastError();
    CloseHandle(program.hThread);

    // The main window exists, with its first page, once the program waits
    // for input.
    WaitForInputIdle(program.hProcess, 10000);
    ProgramWindow found = {program.dwProcessId, nullptr};
    for (int tries = 0; tries < 1000 && found.window == nullptr; ++tries) {
        EnumWindows(FindProgramWindow, reinterpret_cast<LPARAM>(&found));
        if (found.window == nullptr)
            Sleep(10);
    }
    ASSERT_NE(found.window, nullptr);
    EXPECT_EQ(TextOf(found.window), "Kestrova V2.3");
    HWND tabs = FindWindowExA(found.window, nullptr, "SysTabControl32", nullptr);
    EXPECT_NE(FindWindowExA(tabs, nullptr, "NORMALDLG", "TabWnd0"), nullptr);

    PostMessageA(found.window, WM_CLOSE, 0, 0);
    ASSERT_EQ(WaitForSingleObject(program.hProcess, 10000), WAIT_OBJECT_0);
    DWORD exitCode = 1;
    GetExitCodeProcess(program.hProcess, &exitCode);
    EXPECT_EQ(exitCode, 0u);
    CloseHandle(program.hProcess);
}

} // namespace
