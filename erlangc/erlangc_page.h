// The page of the Erlang C tab: its legends, labels, fields and buttons, and
// the clicks that run its commands.
#pragma once

#include <windows.h>

namespace erlangc {

// The message handler of the page window "TabWnd2": builds the controls on
// WM_INITDIALOG, runs a button's command on its click, destroys the page on
// WM_CLOSE, and leaves every other message to DefWindowProcA.
LRESULT CALLBACK ErlangCPageHandler(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

} // namespace erlangc
