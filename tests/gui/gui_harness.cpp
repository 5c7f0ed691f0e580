/*
 * Runs the real shell window on the test's own thread, operates it and reads back what it shows.
 * The fixture puts the message box recorder in place before the shell starts and takes it away
 * only after the window is gone, so boxes at either end are caught too. Input goes two ways:
 * messages sent straight to a control are finished when the call returns, while real mouse and key
 * events pass through the system and have to be pumped until they have arrived. The recorder and
 * the hook share one list of boxes, and the helpers for controls work on whichever page is
 * current.
 */
#include "tests/gui/gui_harness.h"

#include <cctype>
#include <cstdio>

#include "shell/shell.h"

namespace gui {
namespace {

// ---- Message boxes ---------------------------------------------------------
//
// The system moves a child owner up to its top-level window before the box
// exists, so the owner that a command passes is seen only at the call: the
// test program's own import-table entry of MessageBoxA is pointed at a
// recorder that forwards to the real function. A CBT hook on the test thread
// reads the box that appears and closes it with its OK button.

using MessageBoxFunction = int(WINAPI*)(HWND, LPCSTR, LPCSTR, UINT);

// One record per box, in order of appearance. The recorder appends a record with the call's
// arguments, and the hook then completes that last record from the window on the screen.
std::vector<MessageBoxRecord> Boxes;
// Not null only while the import entry is replaced; RemoveRecorder relies on this to know whether
// there is anything to restore.
void** MessageBoxSlot = nullptr;
MessageBoxFunction RealMessageBoxA = nullptr;
HHOOK BoxHook = nullptr;

// A null text or caption is recorded as empty, because a std::string must not be built from a null
// pointer.
std::string Text(const char* text)
{
    return text != nullptr ? std::string(text) : std::string();
}

int WINAPI RecordingMessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT style)
{
    MessageBoxRecord record;
    record.owner = owner;
    record.text = Text(text);
    record.caption = Text(caption);
    record.style = style;
    // The record must be stored before the call is forwarded: the real function returns only after
    // the box has closed, and the hook needs the record while the box is open.
    Boxes.push_back(record);
    return RealMessageBoxA(owner, text, caption, style);
}

// The message box's text control.
constexpr int BoxTextId = 0xFFFF;

// Reads the window itself, not the call's arguments, so a test can compare what was asked for with
// what appeared.
void ReadBox(HWND box, MessageBoxRecord& record)
{
    record.shown = true;
    record.shownText = TextOf(GetDlgItem(box, BoxTextId));
    record.shownCaption = TextOf(box);
    for (HWND c = GetWindow(box, GW_CHILD); c != nullptr; c = GetWindow(c, GW_HWNDNEXT)) {
        LONG style = GetWindowLongA(c, GWL_STYLE);
        // The box may not be shown yet: look at the controls' own flag.
        if (!(style & WS_VISIBLE))
            continue;
        std::string name = ClassOf(c);
        if (lstrcmpiA(name.c_str(), "Button") == 0) {
            ++record.buttons;
            record.okButton = record.okButton || GetDlgCtrlID(c) == IDOK;
        } else if (lstrcmpiA(name.c_str(), "Static") == 0 && (style & SS_TYPEMASK) == SS_ICON) {
            // Counts as an icon only if the static control really holds one; an icon control
            // without an image leaves the flag unset.
            record.icon = record.icon || SendMessageA(c, STM_GETICON, 0, 0) != 0;
        }
    }
}

// Runs as a box is about to become active, when its controls already exist and can be read. #32770
// is the system's dialog class, which message boxes use.
LRESULT CALLBACK CloseMessageBoxes(int code, WPARAM wParam, LPARAM lParam)
{
    HWND window = reinterpret_cast<HWND>(wParam);
    if (code == HCBT_ACTIVATE && ClassOf(window) == "#32770") {
        // A box that did not come through MessageBoxA is recorded too.
        if (Boxes.empty() || Boxes.back().shown)
            Boxes.emplace_back();
        if (!Boxes.back().shown) {
            ReadBox(window, Boxes.back());
            // Posted, not sent: the box is still being activated inside this hook, and it takes
            // the OK command once its own message loop runs.
            PostMessageA(window, WM_COMMAND, IDOK, 0);
        }
    }
    return CallNextHookEx(BoxHook, code, wParam, lParam);
}

// The import-table entry of `function` from `dll` in the test program.
void** ImportSlot(const char* dll, const char* function)
{
    auto* base = reinterpret_cast<BYTE*>(GetModuleHandleA(nullptr));
    auto* dos = reinterpret_cast<IMAGE_DOS_HEADER*>(base);
    auto* nt = reinterpret_cast<IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
    const IMAGE_DATA_DIRECTORY& imports =
        nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    for (auto* d = reinterpret_cast<IMAGE_IMPORT_DESCRIPTOR*>(base + imports.VirtualAddress);
         d->Name != 0; ++d) {
        if (lstrcmpiA(reinterpret_cast<const char*>(base + d->Name), dll) != 0)
            continue;
        // Two parallel arrays: the first still holds the names, while the loader has overwritten
        // the second with the functions' addresses. The name found at one index therefore gives
        // the slot at the same index.
        auto* names = reinterpret_cast<IMAGE_THUNK_DATA*>(base + d->OriginalFirstThunk);
        auto* slots = reinterpret_cast<IMAGE_THUNK_DATA*>(base + d->FirstThunk);
        for (; names->u1.AddressOfData != 0; ++names, ++slots) {
            // An import by ordinal has no name record, and its value must not be taken for an
            // offset to one.
            if (IMAGE_SNAP_BY_ORDINAL(names->u1.Ordinal))
                continue;
            auto* byName = reinterpret_cast<IMAGE_IMPORT_BY_NAME*>(base + names->u1.AddressOfData);
            if (lstrcmpA(reinterpret_cast<const char*>(byName->Name), function) == 0)
                return reinterpret_cast<void**>(&slots->u1.Function);
        }
    }
    return nullptr;
}

void SetSlot(void** slot, void* value)
{
    DWORD protection;
    // The import table may lie in a read-only page, so it is made writable for the one assignment
    // and then given back its former protection.
    VirtualProtect(slot, sizeof *slot, PAGE_READWRITE, &protection);
    *slot = value;
    VirtualProtect(slot, sizeof *slot, protection, &protection);
}

// A failed ASSERT leaves only this function, which is why SetUp wraps the call and stops there
// itself.
void InstallRecorder()
{
    Boxes.clear();
    MessageBoxSlot = ImportSlot("user32.dll", "MessageBoxA");
    ASSERT_NE(MessageBoxSlot, nullptr) << "MessageBoxA is not imported by the test program";
    // The real address has to be saved before the slot is overwritten; the recorder forwards to it
    // and RemoveRecorder puts it back.
    RealMessageBoxA = reinterpret_cast<MessageBoxFunction>(*MessageBoxSlot);
    SetSlot(MessageBoxSlot, reinterpret_cast<void*>(&RecordingMessageBoxA));
    BoxHook = SetWindowsHookExA(WH_CBT, CloseMessageBoxes, nullptr, GetCurrentThreadId());
    ASSERT_NE(BoxHook, nullptr);
}

// Works after a partial installation too, since the hook and the slot are each checked before they
// are undone.
void RemoveRecorder()
{
    if (BoxHook != nullptr)
        UnhookWindowsHookEx(BoxHook);
    BoxHook = nullptr;
    if (MessageBoxSlot != nullptr)
        SetSlot(MessageBoxSlot, reinterpret_cast<void*>(RealMessageBoxA));
    MessageBoxSlot = nullptr;
}

// ---- Real input ---------------------------------------------------------

constexpr DWORD InputTimeoutMs = 2000;

bool IsKeyEvent(UINT message)
{
    return message == WM_KEYDOWN || message == WM_KEYUP || message == WM_SYSKEYDOWN ||
           message == WM_SYSKEYUP;
}

// The two ranges cover presses, releases and double clicks of the left, right and middle buttons,
// in the client area and outside it. Moves and the wheel lie outside the ranges, so they do not
// disturb the count in SendInputs.
bool IsButtonEvent(UINT message)
{
    return (message >= WM_LBUTTONDOWN && message <= WM_MBUTTONDBLCLK) ||
           (message >= WM_NCLBUTTONDOWN && message <= WM_NCMBUTTONDBLCLK);
}

// The messages that one input makes: one per key event, one per button
// going down or up; a move alone makes none that is sure to come.
int MessagesOf(const INPUT& input)
{
    if (input.type == INPUT_KEYBOARD)
        return 1;
    if (input.type != INPUT_MOUSE)
        return 0;
    int count = 0;
    for (DWORD button : {MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP, MOUSEEVENTF_RIGHTDOWN,
                         MOUSEEVENTF_RIGHTUP, MOUSEEVENTF_MIDDLEDOWN, MOUSEEVENTF_MIDDLEUP})
        count += (input.mi.dwFlags & button) != 0;
    return count;
}

// A mouse event at `screen`, in the 0..65535 coordinates of absolute input.
INPUT MouseEvent(POINT screen, DWORD flags)
{
    INPUT input = {};
    input.type = INPUT_MOUSE;
    // Dividing by the width less one maps the last pixel exactly to 65535: on a screen 1920 wide,
    // x = 1919 gives 65535 and x = 960 gives 32785.
    input.mi.dx = MulDiv(screen.x, 65535, GetSystemMetrics(SM_CXSCREEN) - 1);
    input.mi.dy = MulDiv(screen.y, 65535, GetSystemMetrics(SM_CYSCREEN) - 1);
    input.mi.dwFlags = flags | MOUSEEVENTF_ABSOLUTE;
    return input;
}

// Digits and letters have their upper-case character as key code, so 'a' and 'A' press the same
// key and no Shift is added. An unknown character fails the test but still returns 0, and typing
// goes on.
WORD KeyOf(char c)
{
    if (std::isdigit(static_cast<unsigned char>(c)))
        return static_cast<WORD>(c);
    if (std::isalpha(static_cast<unsigned char>(c)))
        return static_cast<WORD>(std::toupper(static_cast<unsigned char>(c)));
    if (c == '.')
        return VK_DECIMAL;
    if (c == '-')
        return VK_SUBTRACT;
    ADD_FAILURE() << "no key types '" << c << "'";
    return 0;
}

std::string Hex(DWORD value)
{
    char text[16];
    std::snprintf(text, sizeof text, "0x%08lX", static_cast<unsigned long>(value));
    return text;
}

} // namespace

// Refers to the live list: the next box or ClearMessageBoxes may invalidate references to its
// records.
const std::vector<MessageBoxRecord>& MessageBoxes()
{
    return Boxes;
}

void ClearMessageBoxes()
{
    Boxes.clear();
}

// ---- The shell on the test thread -----------------------------------------

void ShellWindowTest::SetUp()
{
    ASSERT_NO_FATAL_FAILURE(InstallRecorder());
    StartShell();
    ASSERT_TRUE(IsWindow(MainWindow));
}

void ShellWindowTest::TearDown()
{
    // A test may have closed the window itself, so it is closed here only if it still exists.
    if (IsWindow(MainWindow))
        SendMessageA(MainWindow, WM_CLOSE, 0, 0);
    // Also takes a pending WM_QUIT out of the queue, so that it cannot end a loop in the next
    // test.
    PumpMessages();
    // Back to the state of a process that has just started.
    HINSTANCE module = GetModuleHandleA(nullptr);
    // A class can be unregistered only when no window of it is left, so this follows the closing
    // of the main window.
    UnregisterClassA("NORMAL0", module);
    UnregisterClassA("NORMALDLG", module);
    MainWindow = nullptr;
    TabControl = nullptr;
    CurrentPage = nullptr;
    RemoveRecorder();
}

std::optional<WPARAM> PumpMessages()
{
    std::optional<WPARAM> quit;
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        // Does not end the loop: messages behind the quit are still dispatched, and the exit code
        // is returned once the queue is empty.
        if (message.message == WM_QUIT) {
            quit = message.wParam;
            continue;
        }
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    return quit;
}

void ClickTab(int index)
{
    RECT tab, row;
    GetClientRect(TabControl, &row);
    // A tab that is not wholly in the row (scrolled out of it, whose rectangle
    // is then empty, or cut by its end) is scrolled into it first, one tab at
    // a time, as the row's arrows scroll.
    auto inRow = [&] {
        return SendMessageA(TabControl, TCM_GETITEMRECT, index, reinterpret_cast<LPARAM>(&tab)) &&
               tab.left >= 0 && tab.right <= row.right;
    };
    const int tabs = static_cast<int>(SendMessageA(TabControl, TCM_GETITEMCOUNT, 0, 0));
    // The number of tabs bounds the steps, so a tab too wide for the row cannot keep the loop
    // going. Each inRow call refreshes the rectangle that the click below uses.
    for (int step = 0; step < tabs && !inRow(); ++step)
        SendMessageA(TabControl, WM_HSCROLL, MAKEWPARAM(SB_THUMBPOSITION, index), 0);
    LPARAM centre = MAKELPARAM((tab.left + tab.right) / 2, (tab.top + tab.bottom) / 2);
    SendMessageA(TabControl, WM_LBUTTONDOWN, MK_LBUTTON, centre);
    SendMessageA(TabControl, WM_LBUTTONUP, 0, centre);
}

int SelectedTab()
{
    return static_cast<int>(SendMessageA(TabControl, TCM_GETCURSEL, 0, 0));
}

std::vector<HWND> PageWindows()
{
    std::vector<HWND> pages;
    // The pages are children of the tab control, which can have other children such as its scroll
    // arrows; the class name sorts those out.
    for (HWND c = GetWindow(TabControl, GW_CHILD); c != nullptr; c = GetWindow(c, GW_HWNDNEXT))
        if (ClassOf(c) == "NORMALDLG")
            pages.push_back(c);
    return pages;
}

HWND Control(int id)
{
    return GetDlgItem(CurrentPage, id);
}

std::string TextOf(HWND window)
{
    int length = GetWindowTextLengthA(window);
    std::string text(static_cast<size_t>(length) + 1, '\0');
    int copied = GetWindowTextA(window, text.data(), length + 1);
    // The reported length may exceed the text that is copied, so the string is cut to the copied
    // count, which also drops the terminator.
    text.resize(copied > 0 ? static_cast<size_t>(copied) : 0);
    return text;
}

void SetText(HWND window, const std::string& text)
{
    SendMessageA(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

std::string ClassOf(HWND window)
{
    char name[256] = "";
    GetClassNameA(window, name, sizeof name);
    return name;
}

RECT RectInParent(HWND window)
{
    RECT r;
    GetWindowRect(window, &r);
    MapWindowPoints(nullptr, GetParent(window), reinterpret_cast<POINT*>(&r), 2);
    return r;
}

std::vector<int> ChildIds(HWND page)
{
    std::vector<int> ids;
    // Walks the siblings from the top of the z-order. A new child window goes to the bottom, so
    // this yields the order of creation.
    for (HWND c = GetWindow(page, GW_CHILD); c != nullptr; c = GetWindow(c, GW_HWNDNEXT))
        ids.push_back(GetDlgCtrlID(c));
    return ids;
}

void ClickButton(int id)
{
    // The button's command runs inside this call. If it opens a message box, the hook has closed
    // that box before the call returns.
    SendMessageA(Control(id), BM_CLICK, 0, 0);
}

int FocusedId()
{
    HWND focus = GetFocus();
    // Gives -1 when nothing has the focus or when it lies outside the current page.
    return focus != nullptr && GetParent(focus) == CurrentPage ? GetDlgCtrlID(focus) : -1;
}

void PrintTo(const ControlRow& row, std::ostream* os)
{
    *os << row.id << " " << row.className << " \"" << row.text << "\"";
}

// Sends the events and pumps until as many key and button messages have come as MessagesOf
// predicts, or the time runs out. Returns the keyboard messages, among them the characters that
// TranslateMessage adds, which do not count as arrived input.
std::vector<MSG> SendInputs(std::span<const INPUT> inputs)
{
    int expected = 0;
    for (const INPUT& input : inputs)
        expected += MessagesOf(input);
    std::vector<INPUT> sent(inputs.begin(), inputs.end());
    EXPECT_EQ(SendInput(static_cast<UINT>(sent.size()), sent.data(), sizeof(INPUT)), sent.size());

    std::vector<MSG> keys;
    int delivered = 0;
    DWORD start = GetTickCount();
    for (;;) {
        MSG message;
        if (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
            if (message.message == WM_QUIT) {
                // Left for the test to see.
                PostQuitMessage(static_cast<int>(message.wParam));
                break;
            }
            // Counted before the dispatch: a click's command may run a
            // message box, whose own loop then takes the rest.
            delivered += IsKeyEvent(message.message) || IsButtonEvent(message.message);
            if (message.message >= WM_KEYFIRST && message.message <= WM_KEYLAST)
                keys.push_back(message);
            TranslateMessage(&message);
            DispatchMessageA(&message);
            continue;
        }
        // Looked at only when the queue is empty, so characters posted for the last key are still
        // handled before the function returns.
        if (delivered >= expected)
            break;
        // The unsigned difference stays right even when the tick count wraps round to zero.
        if (GetTickCount() - start > InputTimeoutMs) {
            ADD_FAILURE() << delivered << " of " << expected << " input events arrived";
            break;
        }
        Sleep(1);
    }
    return keys;
}

INPUT KeyEvent(WORD key, bool up)
{
    INPUT input = {};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = key;
    input.ki.wScan = static_cast<WORD>(MapVirtualKeyA(key, MAPVK_VK_TO_VSC));
    input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
    return input;
}

std::vector<MSG> PressKey(WORD key, WORD modifier)
{
    // The modifier encloses the key: modifier down, key down, key up, modifier up. Zero means no
    // modifier and leaves two events.
    std::vector<INPUT> inputs;
    if (modifier != 0)
        inputs.push_back(KeyEvent(modifier, false));
    inputs.push_back(KeyEvent(key, false));
    inputs.push_back(KeyEvent(key, true));
    if (modifier != 0)
        inputs.push_back(KeyEvent(modifier, true));
    return SendInputs(inputs);
}

void TypeText(const std::string& text)
{
    std::vector<INPUT> inputs;
    for (char c : text) {
        inputs.push_back(KeyEvent(KeyOf(c), false));
        inputs.push_back(KeyEvent(KeyOf(c), true));
    }
    SendInputs(inputs);
}

POINT Centre(HWND window)
{
    RECT client;
    GetClientRect(window, &client);
    return {(client.left + client.right) / 2, (client.top + client.bottom) / 2};
}

// In the tab control's client coordinates, as ClickWithMouse expects. Unlike ClickTab it does not
// scroll, so the tab must already be in the row.
POINT TabCentre(int index)
{
    RECT tab;
    SendMessageA(TabControl, TCM_GETITEMRECT, index, reinterpret_cast<LPARAM>(&tab));
    return {(tab.left + tab.right) / 2, (tab.top + tab.bottom) / 2};
}

void ClickWithMouse(HWND window, POINT point)
{
    // Every event carries the position: a button event without one may
    // find the pointer elsewhere.
    ClientToScreen(window, &point);
    const INPUT click[] = {MouseEvent(point, MOUSEEVENTF_MOVE),
                           MouseEvent(point, MOUSEEVENTF_MOVE | MOUSEEVENTF_LEFTDOWN),
                           MouseEvent(point, MOUSEEVENTF_MOVE | MOUSEEVENTF_LEFTUP)};
    SendInputs(click);
}

void ExpectControl(const ControlRow& row, HFONT font)
{
    HWND control = Control(row.id);
    // Stops here if the control is missing, since every check below needs its window.
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(lstrcmpiA(ClassOf(control).c_str(), row.className), 0) << ClassOf(control);
    EXPECT_EQ(TextOf(control), row.text);
    RECT r = RectInParent(control);
    EXPECT_EQ(r.left, row.x);
    EXPECT_EQ(r.top, row.y);
    EXPECT_EQ(r.right - r.left, row.width);
    EXPECT_EQ(r.bottom - r.top, row.height);
    // Compared as hex text so that a failure shows the differing style bits directly.
    EXPECT_EQ(Hex(GetWindowLongA(control, GWL_STYLE)), Hex(row.style));
    EXPECT_EQ(Hex(GetWindowLongA(control, GWL_EXSTYLE)), Hex(row.exStyle));
    EXPECT_EQ(reinterpret_cast<HFONT>(SendMessageA(control, WM_GETFONT, 0, 0)), font);
}

} // namespace gui
