#include "shell/navigation.h"

#include <array>
#include <cstddef>
#include <span>

#include "erlanga/erlanga_page.h"
#include "erlangb/erlangb_page.h"
#include "erlangc/erlangc_page.h"
#include "exterlangb/exterlangb_page.h"

namespace {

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

static_assert(CycleIsWhole(erlangb::Fields));
static_assert(CycleIsWhole(exterlangb::Fields));
static_assert(CycleIsWhole(erlangc::Fields));
static_assert(CycleIsWhole(erlanga::PageFields));

constexpr auto ErlangBFields = ListedFields<ErlangBFieldCount>(erlangb::Fields);
constexpr auto ExtendedErlangBFields = ListedFields<ExtendedErlangBFieldCount>(exterlangb::Fields);
constexpr auto ErlangCFields = ListedFields<ErlangCFieldCount>(erlangc::Fields);
constexpr auto ErlangAFields = ListedFields<ErlangAFieldCount>(erlanga::PageFields);

// Whether `fields` has `count` entries with the slots 0 … count − 1, each
// once, so that a table of one entry per slot holds every field of the page.
template <std::size_t Size>
constexpr bool SlotsCoverTable(const std::array<ListedField, Size>& fields, int count)
{
    if (Size != static_cast<std::size_t>(count))
        return false;
    for (std::size_t slot = 0; slot < Size; ++slot) {
        int uses = 0;
        for (const ListedField& field : fields)
            uses += field.slot == static_cast<int>(slot);
        if (uses != 1)
            return false;
    }
    return true;
}
static_assert(SlotsCoverTable(ErlangBFields, ErlangBFieldCount));
static_assert(SlotsCoverTable(ExtendedErlangBFields, ExtendedErlangBFieldCount));
static_assert(SlotsCoverTable(ErlangCFields, ErlangCFieldCount));
static_assert(SlotsCoverTable(ErlangAFields, ErlangAFieldCount));

// The bound fields' windows by slot, remembered at binding rather than
// looked up in the page on each message: a field that is being destroyed is
// no longer a child of its page when its last message, WM_NCDESTROY,
// arrives, and that message must still reach the edit control, which frees
// its memory there.
HWND ErlangBFieldWindows[ErlangBFieldCount] = {};
HWND ExtendedErlangBFieldWindows[ExtendedErlangBFieldCount] = {};
HWND ErlangCFieldWindows[ErlangCFieldCount] = {};
HWND ErlangAFieldWindows[ErlangAFieldCount] = {};

} // namespace

WNDPROC ErlangBFieldProcs[ErlangBFieldCount] = {};
WNDPROC ExtendedErlangBFieldProcs[ExtendedErlangBFieldCount] = {};
WNDPROC ErlangCFieldProcs[ErlangCFieldCount] = {};
WNDPROC ErlangAFieldProcs[ErlangAFieldCount] = {};

namespace {

struct PageNavigation {
    std::span<const ListedField> fields;
    std::span<WNDPROC> savedProcs;
    std::span<HWND> windows;
    WNDPROC pageProc;
    WNDPROC handler;
};

constexpr PageNavigation ErlangB = {ErlangBFields, ErlangBFieldProcs, ErlangBFieldWindows,
                                    ErlangBPageProc, erlangb::ErlangBPageHandler};
constexpr PageNavigation ExtendedErlangB = {ExtendedErlangBFields, ExtendedErlangBFieldProcs,
                                            ExtendedErlangBFieldWindows, ExtendedErlangBPageProc,
                                            exterlangb::ExtendedErlangBPageHandler};
constexpr PageNavigation ErlangC = {ErlangCFields, ErlangCFieldProcs, ErlangCFieldWindows,
                                    ErlangCPageProc, erlangc::ErlangCPageHandler};
constexpr PageNavigation ErlangA = {ErlangAFields, ErlangAFieldProcs, ErlangAFieldWindows,
                                    ErlangAPageProc, erlanga::ErlangAPageHandler};

// Shift, Ctrl and Alt, the repeat count and the flags are not looked at.
bool IsNavigationKey(UINT message, WPARAM wParam)
{
    return message == WM_KEYDOWN && (wParam == VK_TAB || wParam == VK_RETURN);
}

LRESULT ServePage(const PageNavigation& page, HWND window, UINT message, WPARAM wParam,
                  LPARAM lParam)
{
    for (const ListedField& field : page.fields) {
        if (window != page.windows[field.slot])
            continue;
        // The key still reaches the field it was pressed in, after the
        // focus has left it.
        if (field.successor != NoSuccessor && IsNavigationKey(message, wParam))
            SetFocus(GetDlgItem(GetParent(window), field.successor));
        LRESULT result =
            CallWindowProcA(page.savedProcs[field.slot], window, message, wParam, lParam);
        // The window is gone, and a new one may be given its handle.
        if (message == WM_NCDESTROY)
            page.windows[field.slot] = nullptr;
        return result;
    }
    return page.handler(window, message, wParam, lParam);
}

void BindFields(const PageNavigation& page, HWND pageWindow)
{
    for (const ListedField& field : page.fields) {
        HWND window = GetDlgItem(pageWindow, field.id);
        page.savedProcs[field.slot] = reinterpret_cast<WNDPROC>(
            SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(page.pageProc)));
        page.windows[field.slot] = window;
    }
}

} // namespace

LRESULT CALLBACK ErlangBPageProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return ServePage(ErlangB, window, message, wParam, lParam);
}

LRESULT CALLBACK ExtendedErlangBPageProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return ServePage(ExtendedErlangB, window, message, wParam, lParam);
}

LRESULT CALLBACK ErlangCPageProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return ServePage(ErlangC, window, message, wParam, lParam);
}

LRESULT CALLBACK ErlangAPageProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return ServePage(ErlangA, window, message, wParam, lParam);
}

void BindErlangBFields(HWND page)
{
    BindFields(ErlangB, page);
}

void BindExtendedErlangBFields(HWND page)
{
    BindFields(ExtendedErlangB, page);
}

void BindErlangCFields(HWND page)
{
    BindFields(ErlangC, page);
}

void BindErlangAFields(HWND page)
{
    BindFields(ErlangA, page);
}
