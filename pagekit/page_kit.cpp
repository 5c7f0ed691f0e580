#include "pagekit/page_kit.h"

#include <climits>

HFONT UiFonts[UiFontCount] = {};

std::string WindowPage::Text(int id)
{
    HWND field = GetDlgItem(window_, id);
    if (field == nullptr)
        return std::string();
    // The reported length may exceed the text (it is an upper bound for
    // double-byte texts); the copy's own count is the true length.
    int length = GetWindowTextLengthA(field);
    if (length <= 0)
        return std::string();
    if (length == INT_MAX)
        length = INT_MAX - 1;
    std::string text(static_cast<size_t>(length) + 1, '\0');
    int copied = GetWindowTextA(field, text.data(), length + 1);
    text.resize(copied > 0 ? static_cast<size_t>(copied) : 0);
    return text;
}

void WindowPage::SetText(int id, const std::string& text)
{
    SetWindowTextA(GetDlgItem(window_, id), text.c_str());
}

void WindowPage::ShowMessage(const char* text, const char* caption)
{
    MessageBoxA(window_, text, caption, MB_OK);
}

void WindowPage::Focus(int id)
{
    SetFocus(GetDlgItem(window_, id));
}

void CreatePageControls(HWND page, std::span<const PageControl> controls, HFONT font)
{
    HINSTANCE module = GetModuleHandleA(nullptr);
    for (const PageControl& c : controls) {
        HWND control = CreateWindowExA(
            c.exStyle, c.className, c.text, c.style, c.x, c.y, c.width, c.height, page,
            reinterpret_cast<HMENU>(static_cast<INT_PTR>(c.id)), module, nullptr);
        SendMessageA(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), 0);
    }
}

namespace {
LRESULT OnInitDialog(const PageLayout& page, HWND window)
{
    CreatePageControls(window, page.controls, UiFonts[page.font]);
    return 0;
}

LRESULT OnCommand(const PageLayout& page, HWND window, WPARAM wParam)
{
    if (HIWORD(wParam) != BN_CLICKED)
        return 0;
    for (const ButtonCommand& b : page.commands) {
        if (b.buttonId == LOWORD(wParam)) {
            WindowPage target(window);
            b.command(target);
            break;
        }
    }
    return 0;
}

LRESULT OnClose(HWND window)
{
    DestroyWindow(window);
    return 0;
}
} // namespace

LRESULT HandlePageMessage(const PageLayout& page, HWND window, UINT message, WPARAM wParam,
                          LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG: return OnInitDialog(page, window);
    case WM_COMMAND: return OnCommand(page, window, wParam);
    case WM_CLOSE: return OnClose(window);
    case WM_DESTROY: return 0;
    default: return DefWindowProcA(window, message, wParam, lParam);
    }
}
