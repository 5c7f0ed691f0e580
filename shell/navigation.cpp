#include "shell/navigation.h"

namespace {
// Shift, Ctrl and Alt, the repeat count and the flags are not looked at.
bool IsNavigationKey(UINT message, WPARAM wParam)
{
    return message == WM_KEYDOWN && (wParam == VK_TAB || wParam == VK_RETURN);
}
} // namespace

LRESULT ServePage(const PageTables& page, HWND window, UINT message, WPARAM wParam, LPARAM lParam)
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

void BindFields(const PageTables& page, HWND pageWindow)
{
    for (const ListedField& field : page.fields) {
        HWND window = GetDlgItem(pageWindow, field.id);
        page.savedProcs[field.slot] = reinterpret_cast<WNDPROC>(
            SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(page.pageProc)));
        page.windows[field.slot] = window;
    }
}
