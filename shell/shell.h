// The application shell: fonts and brush, window classes, the main window
// with its tab control, and the page shown under the selected tab.
//
// The program runs StartShell and RunMessageLoop in turn; a test
// can run StartShell alone and drive the main window on its own thread.
#pragma once

#include <windows.h>

#include "pagekit/page_kit.h"

// The top-level "NORMAL0" window, recorded on its WM_CREATE.
extern HWND MainWindow;
// The "SysTabControl32" child that covers the main window's client area.
extern HWND TabControl;
// The background brush of both window classes.
extern HBRUSH PageBrush;
// The page window now shown under the selected tab; null before the first.
extern HWND CurrentPage;

// Start-up up to the message loop: common controls, fonts, brush, window
// classes and the main window, which shows the
// Erlang B page by the time this returns. Nothing here is checked for
// failure.
void StartShell();

// Dispatches messages until GetMessageA reports WM_QUIT (0) or fails (-1).
void RunMessageLoop();

// The window procedure of "NORMAL0".
LRESULT CALLBACK MainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// The window procedure of "NORMALDLG": DefWindowProcA for every message. A
// page keeps it only until CreatePage installs the page's own procedure.
LRESULT CALLBACK PageClassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// The main window's WM_CREATE work: the tab control, its four tabs, and
// the first page.
void CreateTabControl();

// The tab-change work: destroys the shown page, with everything typed into
// it, and builds the selected tab's page afresh over the display area.
void ShowSelectedPage();

// Creates the page whose window name is `name` (compared exactly) as a
// hidden child of `parent`, installs its page procedure and sends it
// WM_INITDIALOG. Null when no page has that name.
HWND CreatePage(HWND parent, const char* name);

// Deletes the four fonts and then the brush.
void ReleaseUiObjects();
