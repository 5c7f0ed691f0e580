/*
 * Builds a page's child windows from a table and turns a button notification into one function
 * call; both message helpers answer 0.
 */
#include "shell/page_kit.h"

HFONT UiFonts[UiFontCount] = {};

void CreatePageControls(HWND page, std::span<const PageControl> controls, HFONT font)
{
    HINSTANCE module = GetModuleHandleA(nullptr);
    for (const PageControl& c : controls) {
        // For a child window the menu parameter carries its identifier, which comes back in
        // WM_COMMAND's low word, where RunClickedCommand matches it.
        HWND control = CreateWindowExA(c.exStyle, c.className, c.text, c.style, c.x, c.y,
                                       c.width, c.height, page,
                                       reinterpret_cast<HMENU>(static_cast<INT_PTR>(c.id)),
                                       module, nullptr);
        SendMessageA(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), 0);
    }
}

LRESULT RunClickedCommand(WPARAM wParam, std::span<const ButtonCommand> commands)
{
    if (HIWORD(wParam) != BN_CLICKED)
        return 0;
    for (const ButtonCommand& b : commands) {
        if (b.buttonId == LOWORD(wParam)) {
            b.command();
            break;
        }
    }
    return 0;
}

LRESULT ClosePage(HWND page)
{
    DestroyWindow(page);
    return 0;
}
