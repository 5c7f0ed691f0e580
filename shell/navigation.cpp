#include "shell/navigation.h"

#include <span>

#include "erlangb/erlangb_page.h"
#include "erlangc/erlangc_page.h"
#include "exterlangb/exterlangb_page.h"

WNDPROC ErlangBFieldProcs[4] = {};
WNDPROC ExtendedErlangBFieldProcs[5] = {};
WNDPROC ErlangCFieldProcs[8] = {};

namespace {

// One listed field of a page: its control identifier, the field that Tab or
// Enter in it moves the focus to, and its slot in the page's tables.
struct ListedField {
    int id;
    int successor;
    int slot;
};

// A listed field that only passes its messages through.
constexpr int NoSuccessor = 0;

// The identifiers are those the pages create their fields with (the Erlang
// B and the Erlang C headers cannot be included together); the comments
// name each field by its label. Both Erlang B cycles run down the inputs
// and skip the result field at the top of the page.
constexpr ListedField ErlangBFields[] = {
    {1011, 1009, 0},         // 呼量：a(アーラン)
    {1009, 1004, 1},         // 回線数：n(回線)
    {1006, NoSuccessor, 2},  // 計算呼損率：B(%)
    {1004, 1011, 3},         // 目標呼損率(%)
};

constexpr ListedField ExtendedErlangBFields[] = {
    {1011, 1009, 0},         // 呼量：a(アーラン)
    {1009, 1004, 1},         // 回線数：n(回線)
    {1006, NoSuccessor, 2},  // 計算呼損率：B(%)
    {1004, 1014, 3},         // 目標呼損率(%)
    {1014, 1011, 4},         // 再呼率：r(%)
};

// The input group from the top; the slots are in another order. The output
// group is not listed.
constexpr ListedField ErlangCFields[] = {
    {1011, 1009, 0},  // a (erl)
    {1009, 1019, 1},  // n
    {1019, 1014, 2},  // P(>0) (%)
    {1014, 1006, 5},  // Lq
    {1006, 1004, 3},  // h (sec)
    {1004, 1020, 4},  // Wq (sec)
    {1020, 1021, 6},  // T (sec)
    {1021, 1011, 7},  // P(>T) (%)
};

// The bound fields' windows by slot, remembered at binding rather than
// looked up in the page on each message: a field that is being destroyed is
// no longer a child of its page when its last message, WM_NCDESTROY,
// arrives, and that message must still reach the edit control, which frees
// its memory there.
HWND ErlangBFieldWindows[4] = {};
HWND ExtendedErlangBFieldWindows[5] = {};
HWND ErlangCFieldWindows[8] = {};

struct PageNavigation {
    std::span<const ListedField> fields;
    std::span<WNDPROC> savedProcs;
    std::span<HWND> windows;
    WNDPROC pageProc;
    WNDPROC handler;
};

constexpr PageNavigation ErlangB = {ErlangBFields, ErlangBFieldProcs, ErlangBFieldWindows,
                                    ErlangBPageProc, ErlangBPageHandler};
constexpr PageNavigation ExtendedErlangB = {ExtendedErlangBFields, ExtendedErlangBFieldProcs,
                                            ExtendedErlangBFieldWindows, ExtendedErlangBPageProc,
                                            ExtendedErlangBPageHandler};
constexpr PageNavigation ErlangC = {ErlangCFields, ErlangCFieldProcs, ErlangCFieldWindows,
                                    ErlangCPageProc, ErlangCPageHandler};

// Shift, Ctrl and Alt, the repeat count and the flags are not looked at.
bool IsNavigationKey(UINT message, WPARAM wParam)
{
    return message == WM_KEYDOWN && (wParam == VK_TAB || wParam == VK_RETURN);
}

LRESULT ServePage(const PageNavigation& page, HWND window, UINT message, WPARAM wParam,
                  LPARAM lParam)
{
    for (const ListedField& field : page.fields) {
        if (window != page.windows[field.slot])
            continue;
        // The key still reaches the field it was pressed in, after the
        // focus has left it.
        if (field.successor != NoSuccessor && IsNavigationKey(message, wParam))
            SetFocus(GetDlgItem(GetParent(window), field.successor));
        LRESULT result =
            CallWindowProcA(page.savedProcs[field.slot], window, message, wParam, lParam);
        // The window is gone, and a new one may be given its handle.
        if (message == WM_NCDESTROY)
            page.windows[field.slot] = nullptr;
        return result;
    }
    return page.handler(window, message, wParam, lParam);
}

void BindFields(const PageNavigation& page, HWND pageWindow)
{
    for (const ListedField& field : page.fields) {
        HWND window = GetDlgItem(pageWindow, field.id);
        page.savedProcs[field.slot] = reinterpret_cast<WNDPROC>(
            SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(page.pageProc)));
        page.windows[field.slot] = window;
    }
}

}  // namespace

LRESULT CALLBACK ErlangBPageProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return ServePage(ErlangB, window, message, wParam, lParam);
}

LRESULT CALLBACK ExtendedErlangBPageProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return ServePage(ExtendedErlangB, window, message, wParam, lParam);
}

LRESULT CALLBACK ErlangCPageProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return ServePage(ErlangC, window, message, wParam, lParam);
}

void BindErlangBFields(HWND page)
{
    BindFields(ErlangB, page);
}

void BindExtendedErlangBFields(HWND page)
{
    BindFields(ExtendedErlangB, page);
}

void BindErlangCFields(HWND page)
{
    BindFields(ErlangC, page);
}
