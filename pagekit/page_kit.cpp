#include "pagekit/page_kit.h"

HFONT UiFonts[UiFontCount] = {};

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
    page.handle() = window;
    CreatePageControls(window, page.controls, UiFonts[page.font]);
    return 0;
}

LRESULT OnCommand(const PageLayout& page, WPARAM wParam)
{
    if (HIWORD(wParam) != BN_CLICKED)
        return 0;
    for (const ButtonCommand& b : page.commands) {
        if (b.buttonId == LOWORD(wParam)) {
            b.command();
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
    case WM_COMMAND: return OnCommand(page, wParam);
    case WM_CLOSE: return OnClose(window);
    case WM_DESTROY: return 0;
    default: return DefWindowProcA(window, message, wParam, lParam);
    }
}
