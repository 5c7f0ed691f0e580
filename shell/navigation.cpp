#include "shell/navigation.h"

#include "erlangb/erlangb_page.h"
#include "erlangc/erlangc_page.h"
#include "exterlangb/exterlangb_page.h"

LRESULT CALLBACK ErlangBPageProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return ErlangBPageHandler(window, message, wParam, lParam);
}

LRESULT CALLBACK ExtendedErlangBPageProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return ExtendedErlangBPageHandler(window, message, wParam, lParam);
}

LRESULT CALLBACK ErlangCPageProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return ErlangCPageHandler(window, message, wParam, lParam);
}
