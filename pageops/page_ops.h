// The six page operations through which every command reaches its page:
// finding a field by identifier, reading and replacing its text, moving the
// keyboard focus and showing a modal message box.
//
// On Windows these are the USER32 functions themselves. Elsewhere, and on
// Windows in builds with KESTROVA_MEMORY_PAGE (the batch program), they are
// provided by the in-memory page (memory_page.h), so that the commands are
// built and run there from the same source.
#pragma once

// KESTROVA_WINDOWED_PAGES is 1 where the page operations are USER32's own
// (the windowed program), 0 where they are the in-memory page's.
#if defined(_WIN32) && !defined(KESTROVA_MEMORY_PAGE)
#define KESTROVA_WINDOWED_PAGES 1
#else
#define KESTROVA_WINDOWED_PAGES 0
#endif

#if KESTROVA_WINDOWED_PAGES
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#else

struct PageWindow; // a page or one of its fields (memory_page.h)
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
