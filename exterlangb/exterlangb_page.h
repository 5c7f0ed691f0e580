// The page of the extended Erlang B tab: its labels, fields and buttons, and
// the clicks that run its commands.
#pragma once

#include <windows.h>

namespace exterlangb {

// The message handler of the page window "TabWnd1": builds the controls on
// WM_INITDIALOG, runs a button's command on its click, destroys the page on
// WM_CLOSE, and leaves every other message to DefWindowProcA.
LRESULT CALLBACK ExtendedErlangBPageHandler(HWND window, UINT message, WPARAM wParam,
                                            LPARAM lParam);

} // namespace exterlangb
