// The six page operations through which every command reaches its page:
// finding a field by identifier, reading and replacing its text, moving the
// keyboard focus and showing a modal message box.
//
// On Windows these are the USER32 functions themselves. Elsewhere, and on
// Windows in builds with KESTROVA_MEMORY_PAGE (the batch program), they are
// provided by the in-memory page (memory_page.h), so that the commands are
// built and run there from the same source.
#pragma once

// What the commands of a page keep from one step to the next (the page
// window, the Erlang C field texts) is declared KESTROVA_PAGE_STATE: one per
// process in the windowed program, which has one thread, and one per thread
// on the in-memory page, where the batch program runs a page on each worker.
#if defined(_WIN32) && !defined(KESTROVA_MEMORY_PAGE)
#define KESTROVA_PAGE_STATE
#else
#define KESTROVA_PAGE_STATE thread_local
#endif

#if defined(_WIN32) && !defined(KESTROVA_MEMORY_PAGE)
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
