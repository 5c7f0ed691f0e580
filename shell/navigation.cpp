#include "shell/navigation.h"

#include <cstddef>
#include <span>

#include "erlangb/erlangb_commands.h"
#include "erlangb/erlangb_page.h"
#include "erlangc/erlangc_frame.h"
#include "erlangc/erlangc_page.h"
#include "exterlangb/exterlangb_commands.h"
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

// Both Erlang B cycles run down the inputs and skip the result field at the
// top of the page.
constexpr ListedField ErlangBFields[] = {
    {erlangb::TrafficInput, erlangb::LinesInput, 0},
    {erlangb::LinesInput, erlangb::TargetBlockingInput, 1},
    {erlangb::BlockingOutput, NoSuccessor, 2},
    {erlangb::TargetBlockingInput, erlangb::TrafficInput, 3},
};

constexpr ListedField ExtendedErlangBFields[] = {
    {erlangb::TrafficInput, erlangb::LinesInput, 0},
    {erlangb::LinesInput, erlangb::TargetBlockingInput, 1},
    {erlangb::BlockingOutput, NoSuccessor, 2},
    {erlangb::TargetBlockingInput, exterlangb::RecallRateInput, 3},
    {exterlangb::RecallRateInput, erlangb::TrafficInput, 4},
};

// The input group from the top; the slots are in another order. The output
// group is not listed.
constexpr ListedField ErlangCFields[] = {
    {erlangc::TrafficInput, erlangc::LinesInput, 0},
    {erlangc::LinesInput, erlangc::WaitProbabilityInput, 1},
    {erlangc::WaitProbabilityInput, erlangc::QueueLengthInput, 2},
    {erlangc::QueueLengthInput, erlangc::HoldingTimeInput, 5},
    {erlangc::HoldingTimeInput, erlangc::MeanWaitInput, 3},
    {erlangc::MeanWaitInput, erlangc::WaitLimitInput, 4},
    {erlangc::WaitLimitInput, erlangc::WaitExceedInput, 6},
    {erlangc::WaitExceedInput, erlangc::TrafficInput, 7},
};

// Whether `fields` has `count` entries with the slots 0 … count − 1, each
// once, so that a table of one entry per slot holds every field of the page.
template <std::size_t Size>
constexpr bool SlotsCoverTable(const ListedField (&fields)[Size], int count)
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

// The bound fields' windows by slot, remembered at binding rather than
// looked up in the page on each message: a field that is being destroyed is
// no longer a child of its page when its last message, WM_NCDESTROY,
// arrives, and that message must still reach the edit control, which frees
// its memory there.
HWND ErlangBFieldWindows[ErlangBFieldCount] = {};
HWND ExtendedErlangBFieldWindows[ExtendedErlangBFieldCount] = {};
HWND ErlangCFieldWindows[ErlangCFieldCount] = {};

} // namespace

WNDPROC ErlangBFieldProcs[ErlangBFieldCount] = {};
WNDPROC ExtendedErlangBFieldProcs[ExtendedErlangBFieldCount] = {};
WNDPROC ErlangCFieldProcs[ErlangCFieldCount] = {};

namespace {

struct PageNavigation {
    std::span<const ListedField> fields;
    std::span<WNDPROC> savedProcs;
    std::span<HWND> windows;
    WNDPROC pageProc;
    WNDPROC handler;
};

constexpr PageNavigation ErlangB = {ErlangBFields, ErlangBFieldProcs, ErlangBFieldWindows,
                                    ErlangBPageProc, ErlangBPageHandler};
constexpr PageNavigation ExtendedErlangB = {ExtendedErlangBFields, ExtendedErlangBFieldProcs,
                                            ExtendedErlangBFieldWindows, ExtendedErlangBPageProc,
                                            ExtendedErlangBPageHandler};
constexpr PageNavigation ErlangC = {ErlangCFields, ErlangCFieldProcs, ErlangCFieldWindows,
                                    ErlangCPageProc, ErlangCPageHandler};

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
