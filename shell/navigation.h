// The window procedures of the pages, which also move the focus between
// each page's input fields: the message loop has no dialog manager, so Tab
// and Enter mean nothing to the fields by themselves.
//
// A page procedure serves its page window and the page's listed fields.
// Tab or Enter pressed in a listed field puts the focus on the field's
// successor in the page's fixed cycle; the key message then still goes to
// the field's own procedure, as every other message of a listed field does
// unchanged. Every message of any other window (the page itself) goes, with
// the same four values, to the page's handler, whose result it returns.
//
// A page's procedure, its binding and its table of saved field procedures
// all follow from its field table and its handler (PageNavigation).
#pragma once

#include <array>
#include <cstddef>
#include <span>

#include <windows.h>

#include "erlangb/erlangb_fields.h"
#include "erlangb/erlangb_page.h"
#include "erlangc/erlangc_fields.h"
#include "erlangc/erlangc_page.h"
#include "exterlangb/exterlangb_fields.h"
#include "exterlangb/exterlangb_page.h"
#include "pageops/field_table.h"

// One listed field of a page: its control identifier, the field that Tab or
// Enter in it moves the focus to, and its slot in the page's tables.
struct ListedField {
    int id;
    int successor;
    int slot;
};

// A listed field that only passes its messages through.
constexpr int NoSuccessor = 0;

// The fields of a page's field table in its cycle: how many there are, and
// whether they hold the places 0 … count − 1, each once.
constexpr int CycleLength(std::span<const PageField> fields)
{
    int length = 0;
    for (const PageField& field : fields)
        length += field.cycle >= 0;
    return length;
}

constexpr bool CycleIsWhole(std::span<const PageField> fields)
{
    for (int place = 0; place < CycleLength(fields); ++place) {
        int holders = 0;
        for (const PageField& field : fields)
            holders += field.cycle == place;
        if (holders != 1)
            return false;
    }
    return true;
}

// The listed fields of a page's field table, slots numbered in table order,
// each in the cycle followed by the field of the next place (the last by the
// first).
template <std::size_t Count>
constexpr std::array<ListedField, Count> ListedFields(std::span<const PageField> fields)
{
    std::array<ListedField, Count> listed{};
    const int length = CycleLength(fields);
    std::size_t slot = 0;
    for (const PageField& field : fields) {
        if (!IsListed(field))
            continue;
        int successor = NoSuccessor;
        for (const PageField& next : fields)
            if (field.cycle >= 0 && next.cycle == (field.cycle + 1) % length)
                successor = next.id;
        listed[slot] = {field.id, successor, static_cast<int>(slot)};
        ++slot;
    }
    return listed;
}

// What a page procedure works with: the page's listed fields, the saved
// procedures and the bound windows by slot, the procedure itself and the
// page's handler.
struct PageTables {
    std::span<const ListedField> fields;
    std::span<WNDPROC> savedProcs;
    std::span<HWND> windows;
    WNDPROC pageProc;
    WNDPROC handler;
};

// A message of `window` to the page procedure of `page`.
LRESULT ServePage(const PageTables& page, HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Binds the listed fields of `pageWindow`, which its handler has just built:
// each field's window procedure becomes the page procedure, and the
// procedure it had is kept in the field's slot.
void BindFields(const PageTables& page, HWND pageWindow);

// The navigation of the page whose field table is `Fields` and whose
// message handler is `Handler`: its page procedure, the binding of its
// fields (once on every creation of the page) and its table of the
// procedures that the listed fields had before they were bound, by slot,
// filled afresh each time the page is built.
template <const auto& Fields, WNDPROC Handler>
class PageNavigation {
public:
    static constexpr int FieldCount = ListedCount(Fields);
    static inline WNDPROC savedProcs[FieldCount] = {};

    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
    {
        return ServePage(Tables(), window, message, wParam, lParam);
    }

    static void Bind(HWND page) { BindFields(Tables(), page); }

private:
    static_assert(CycleIsWhole(Fields));
    static constexpr std::array<ListedField, FieldCount> Listed = ListedFields<FieldCount>(Fields);

    // The bound fields' windows by slot, remembered at binding rather than
    // looked up in the page on each message: a field that is being
    // destroyed is no longer a child of its page when its last message,
    // WM_NCDESTROY, arrives, and that message must still reach the edit
    // control, which frees its memory there.
    static inline HWND windows[FieldCount] = {};

    static PageTables Tables() { return {Listed, savedProcs, windows, Procedure, Handler}; }
};

// The three pages of the design, by the names of their procedures and
// tables.
using ErlangBNavigation = PageNavigation<erlangb::Fields, erlangb::ErlangBPageHandler>;
using ExtendedErlangBNavigation =
    PageNavigation<exterlangb::Fields, exterlangb::ExtendedErlangBPageHandler>;
using ErlangCNavigation = PageNavigation<erlangc::Fields, erlangc::ErlangCPageHandler>;

inline constexpr WNDPROC ErlangBPageProc = ErlangBNavigation::Procedure;
inline constexpr WNDPROC ExtendedErlangBPageProc = ExtendedErlangBNavigation::Procedure;
inline constexpr WNDPROC ErlangCPageProc = ErlangCNavigation::Procedure;

constexpr int ErlangBFieldCount = ErlangBNavigation::FieldCount;
constexpr int ExtendedErlangBFieldCount = ExtendedErlangBNavigation::FieldCount;
constexpr int ErlangCFieldCount = ErlangCNavigation::FieldCount;

inline WNDPROC (&ErlangBFieldProcs)[ErlangBFieldCount] = ErlangBNavigation::savedProcs;
inline WNDPROC (&ExtendedErlangBFieldProcs)[ExtendedErlangBFieldCount] =
    ExtendedErlangBNavigation::savedProcs;
inline WNDPROC (&ErlangCFieldProcs)[ErlangCFieldCount] = ErlangCNavigation::savedProcs;
