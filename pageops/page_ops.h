// The six page operations through which every command reaches its page:
// finding a field by identifier, reading and replacing its text, moving the
// keyboard focus and showing a modal message box.
//
// On Windows these are the USER32 functions themselves. Elsewhere they are
// provided by the in-memory page (memory_page.h), so that the commands can be
// built and tested natively from the same source.
#pragma once

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#else

struct PageWindow;              // a page or one of its fields (memory_page.h)
typedef PageWindow* HWND;
typedef int BOOL;
typedef unsigned int UINT;

constexpr UINT MB_OK = 0x00000000;

HWND GetDlgItem(HWND page, int id);
int GetWindowTextLengthA(HWND window);
int GetWindowTextA(HWND window, char* buffer, int capacity);
BOOL SetWindowTextA(HWND window, const char* text);
HWND SetFocus(HWND window);
int MessageBoxA(HWND owner, const char* text, const char* caption, UINT style);

#endif
