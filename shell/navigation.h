// The window procedures of the four pages, which also move the focus
// between each page's input fields: the message loop has no dialog manager,
// so Tab and Enter mean nothing to the fields by themselves.
//
// A page procedure serves its page window and the page's listed fields.
// Tab or Enter pressed in a listed field puts the focus on the field's
// successor in the page's fixed cycle; the key message then still goes to
// the field's own procedure, as every other message of a listed field does
// unchanged. Every message of any other window (the page itself) goes, with
// the same four values, to the page's handler, whose result it returns.
#pragma once

#include <windows.h>

#include "erlanga/erlanga_page.h"
#include "erlangb/erlangb_fields.h"
#include "erlangc/erlangc_fields.h"
#include "exterlangb/exterlangb_fields.h"

LRESULT CALLBACK ErlangBPageProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK ExtendedErlangBPageProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK ErlangCPageProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK ErlangAPageProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Binds the listed fields of `page`, which its handler has just built: each
// field's window procedure becomes the page procedure, and the procedure it
// had is kept in the field's slot. Once on every creation of the page.
void BindErlangBFields(HWND page);
void BindExtendedErlangBFields(HWND page);
void BindErlangCFields(HWND page);
void BindErlangAFields(HWND page);

// The number of listed fields of each page, from its field table.
constexpr int ErlangBFieldCount = ListedCount(erlangb::Fields);
constexpr int ExtendedErlangBFieldCount = ListedCount(exterlangb::Fields);
constexpr int ErlangCFieldCount = ListedCount(erlangc::Fields);
constexpr int ErlangAFieldCount = ListedCount(erlanga::PageFields);

// The procedures that the listed fields had before they were bound, by
// slot; filled afresh each time the page is built.
extern WNDPROC ErlangBFieldProcs[ErlangBFieldCount];
extern WNDPROC ExtendedErlangBFieldProcs[ExtendedErlangBFieldCount];
extern WNDPROC ErlangCFieldProcs[ErlangCFieldCount];
extern WNDPROC ErlangAFieldProcs[ErlangAFieldCount];
