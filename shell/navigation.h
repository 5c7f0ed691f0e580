// The window procedures of the three pages. Each receives every message of
// its page window and hands it on, with the same four values, to the page's
// handler, whose result it returns.
#pragma once

#include <windows.h>

LRESULT CALLBACK ErlangBPageProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK ExtendedErlangBPageProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK ErlangCPageProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
