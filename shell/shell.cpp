#include "shell/shell.h"

#include <iterator>

#include <commctrl.h>

#include "erlanga/erlanga_page.h"
#include "shell/navigation.h"
#include "text/sjis.h"

HWND MainWindow = nullptr;
HWND TabControl = nullptr;
HBRUSH PageBrush = nullptr;
HWND CurrentPage = nullptr;

namespace {
constexpr const char* PageClass = "NORMALDLG";
constexpr const char* MainClass = "NORMAL0";
constexpr const char* MainCaption = "Kestrova V2.3";
constexpr int MainWidth = 380;
constexpr int MainHeight = 550;
// A visible window of fixed size: caption, system menu and minimise box, no
// maximise box and no sizing border. WS_VISIBLE alone shows it.
constexpr DWORD MainStyle = WS_VISIBLE | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;

constexpr const char* UiFontFace = "ＭＳ Ｐゴシック"_sjis;
constexpr int UiFontHeight = -12; // a character height of 12 pixels

// The pages, one per tab. A page procedure hands its messages to the page's
// handler, which gives the page's controls their font from UiFonts, and
// serves the page's input fields once they are bound to it.
struct PageEntry {
    const char* tabText;
    const char* windowName;
    WNDPROC procedure;
    void (*bindFields)(HWND page);
    int width; // the creation size; the page is then fitted to the tabs
    int height;
};

// The entry of the page whose field table is `Fields` and whose handler is
// `Handler`.
template <const auto& Fields, WNDPROC Handler>
constexpr PageEntry Page(const char* tabText, const char* windowName, int width, int height)
{
    using Navigation = PageNavigation<Fields, Handler>;
    return {tabText, windowName, Navigation::Procedure, Navigation::Bind, width, height};
}

constexpr PageEntry Pages[] = {
    Page<erlangb::Fields, erlangb::ErlangBPageHandler>("アーランB V4.0"_sjis, "TabWnd0", 380, 280),
    Page<exterlangb::Fields, exterlangb::ExtendedErlangBPageHandler>("拡張アーランB V2.0"_sjis,
                                                                     "TabWnd1", 380, 310),
    Page<erlangc::Fields, erlangc::ErlangCPageHandler>("アーランC V2.2"_sjis, "TabWnd2", 380, 500),
    Page<erlanga::PageFields, erlanga::ErlangAPageHandler>("アーランA V1.0"_sjis, "TabWnd3", 380,
                                                           500),
};
constexpr int PageCount = static_cast<int>(std::size(Pages));

void InitCommonControlClasses()
{
    INITCOMMONCONTROLSEX classes = {};
    classes.dwSize = sizeof classes;
    classes.dwICC = 0xFF; // the eight classes from ICC_LISTVIEW_CLASSES to ICC_ANIMATE_CLASS
    InitCommonControlsEx(&classes);
}

HFONT CreateUiFont()
{
    return CreateFontA(UiFontHeight, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, SHIFTJIS_CHARSET,
                       OUT_STROKE_PRECIS, CLIP_STROKE_PRECIS, DRAFT_QUALITY,
                       FF_SWISS | DEFAULT_PITCH, UiFontFace);
}

// Both classes differ only in name and window procedure.
void RegisterWindowClass(const char* name, WNDPROC procedure)
{
    WNDCLASSEXA wc = {};
    wc.cbSize = sizeof wc;
    wc.style = CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS;
    wc.lpfnWndProc = procedure;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.hIcon = LoadIconA(nullptr, IDI_APPLICATION);
    wc.hIconSm = LoadIconA(nullptr, IDI_WINLOGO);
    wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    wc.hbrBackground = PageBrush;
    wc.lpszClassName = name;
    RegisterClassExA(&wc);
}

LRESULT OnNotify(HWND window, WPARAM wParam, LPARAM lParam)
{
    // The sender is not looked at: CreateTabControl sends one itself.
    if (reinterpret_cast<const NMHDR*>(lParam)->code == TCN_SELCHANGE)
        ShowSelectedPage();
    return DefWindowProcA(window, WM_NOTIFY, wParam, lParam);
}

LRESULT OnCreate(HWND window)
{
    MainWindow = window;
    CreateTabControl();
    return 0;
}

LRESULT OnClose(HWND window)
{
    DestroyWindow(window);
    return 0;
}

LRESULT OnDestroy()
{
    ReleaseUiObjects();
    PostQuitMessage(0);
    return 0;
}
} // namespace

void StartShell()
{
    InitCommonControlClasses();
    for (HFONT& font : UiFonts)
        font = CreateUiFont();
    PageBrush = CreateSolidBrush(GetSysColor(COLOR_BTNFACE));
    RegisterWindowClass(PageClass, PageClassProc);
    RegisterWindowClass(MainClass, MainWindowProc);
    CreateWindowExA(0, MainClass, MainCaption, MainStyle, CW_USEDEFAULT, CW_USEDEFAULT, MainWidth,
                    MainHeight, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
}

void RunMessageLoop()
{
    MSG message;
    while (GetMessageA(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
}

LRESULT CALLBACK MainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_NOTIFY: return OnNotify(window, wParam, lParam);
    case WM_CREATE: return OnCreate(window);
    case WM_CLOSE: return OnClose(window);
    case WM_DESTROY: return OnDestroy();
    default: return DefWindowProcA(window, message, wParam, lParam);
    }
}

LRESULT CALLBACK PageClassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return DefWindowProcA(window, message, wParam, lParam);
}

void CreateTabControl()
{
    RECT client;
    GetClientRect(MainWindow, &client);
    TabControl = CreateWindowExA(0, WC_TABCONTROLA, "", WS_CHILD | WS_VISIBLE, 0, 0,
                                 client.right - client.left, client.bottom - client.top, MainWindow,
                                 nullptr, GetModuleHandleA(nullptr), nullptr);
    SendMessageA(TabControl, WM_SETFONT, reinterpret_cast<WPARAM>(UiFonts[TabFont]), 0);
    for (int i = 0; i < PageCount; ++i) {
        TCITEMA tab = {};
        tab.mask = TCIF_TEXT;
        tab.pszText = const_cast<char*>(Pages[i].tabText);
        SendMessageA(TabControl, TCM_INSERTITEMA, i, reinterpret_cast<LPARAM>(&tab));
    }
    // Tab 0 is selected now, but the tab control reports nothing: build its
    // page before the main window is first drawn.
    NMHDR selectionChange = {};
    selectionChange.code = TCN_SELCHANGE;
    SendMessageA(MainWindow, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&selectionChange));
}

void ShowSelectedPage()
{
    if (CurrentPage != nullptr)
        DestroyWindow(CurrentPage);
    RECT area;
    GetClientRect(TabControl, &area);
    SendMessageA(TabControl, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&area));
    int selected = static_cast<int>(SendMessageA(TabControl, TCM_GETCURSEL, 0, 0));
    CurrentPage = selected >= 0 && selected < PageCount
                      ? CreatePage(TabControl, Pages[selected].windowName)
                      : nullptr;
    if (CurrentPage != nullptr)
        SetWindowPos(CurrentPage, nullptr, area.left, area.top, area.right - area.left,
                     area.bottom - area.top, SWP_NOZORDER | SWP_SHOWWINDOW);
}

HWND CreatePage(HWND parent, const char* name)
{
    for (const PageEntry& entry : Pages) {
        if (lstrcmpA(name, entry.windowName) != 0)
            continue;
        HWND page = CreateWindowExA(0, PageClass, entry.windowName, WS_CHILD, CW_USEDEFAULT,
                                    CW_USEDEFAULT, entry.width, entry.height, parent, nullptr,
                                    GetModuleHandleA(nullptr), nullptr);
        // The class procedure is not kept: the page procedure hands every
        // message of the page window to the page's handler.
        SetWindowLongPtrA(page, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(entry.procedure));
        // The handler records its page and builds the controls; then Tab
        // and Enter in the page's input fields go through the page
        // procedure too.
        SendMessageA(page, WM_INITDIALOG, 0, 0);
        entry.bindFields(page);
        return page;
    }
    return nullptr;
}

void ReleaseUiObjects()
{
    for (HFONT font : UiFonts)
        DeleteObject(font);
    DeleteObject(PageBrush);
}
