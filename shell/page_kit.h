// What the page handlers build on: the fonts that the shell creates for the
// pages, a page's controls made from a table, and the command that a button
// click runs. The pages link this small library, not the shell itself.
#pragma once

#include <span>

#include <windows.h>

// The shell's four fonts, created alike at start-up and deleted with the
// main window: one for the tab control and one for each page's controls.
constexpr int TabFont = 0;
constexpr int ErlangBFont = 1;
constexpr int ExtendedErlangBFont = 2;
constexpr int ErlangCFont = 3;
constexpr int UiFontCount = 4;
extern HFONT UiFonts[UiFontCount];

// One child control of a page.
struct PageControl {
    int id;
    const char* className;
    const char* text;
    int x;
    int y;
    int width;
    int height;
    DWORD style;
    DWORD exStyle;
};

// Creates `controls` as children of `page`, in table order, and sends each
// WM_SETFONT with `font` (no redraw) right after it exists.
void CreatePageControls(HWND page, std::span<const PageControl> controls, HFONT font);

// A command button and the command that its click runs.
struct ButtonCommand {
    int buttonId;
    void (*command)();
};

// A page's WM_COMMAND: a click (notification 0) on one of the buttons of
// `commands` runs its command to its end; any other identifier or
// notification does nothing. Returns 0, the page's answer.
LRESULT RunClickedCommand(WPARAM wParam, std::span<const ButtonCommand> commands);

// A page's WM_CLOSE: destroys the page window. Returns 0.
LRESULT ClosePage(HWND page);
