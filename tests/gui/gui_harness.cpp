#include "tests/gui/gui_harness.h"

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

std::vector<MessageBoxRecord> Boxes;
void** MessageBoxSlot = nullptr;
MessageBoxFunction RealMessageBoxA = nullptr;
HHOOK BoxHook = nullptr;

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
    Boxes.push_back(record);
    return RealMessageBoxA(owner, text, caption, style);
}

// The message box's text control.
constexpr int BoxTextId = 0xFFFF;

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
            record.icon = record.icon || SendMessageA(c, STM_GETICON, 0, 0) != 0;
        }
    }
}

LRESULT CALLBACK CloseMessageBoxes(int code, WPARAM wParam, LPARAM lParam)
{
    HWND window = reinterpret_cast<HWND>(wParam);
    if (code == HCBT_ACTIVATE && ClassOf(window) == "#32770") {
        // A box that did not come through MessageBoxA is recorded too.
        if (Boxes.empty() || Boxes.back().shown)
            Boxes.emplace_back();
        if (!Boxes.back().shown) {
            ReadBox(window, Boxes.back());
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
        auto* names = reinterpret_cast<IMAGE_THUNK_DATA*>(base + d->OriginalFirstThunk);
        auto* slots = reinterpret_cast<IMAGE_THUNK_DATA*>(base + d->FirstThunk);
        for (; names->u1.AddressOfData != 0; ++names, ++slots) {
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
    VirtualProtect(slot, sizeof *slot, PAGE_READWRITE, &protection);
    *slot = value;
    VirtualProtect(slot, sizeof *slot, protection, &protection);
}

void InstallRecorder()
{
    Boxes.clear();
    MessageBoxSlot = ImportSlot("user32.dll", "MessageBoxA");
    ASSERT_NE(MessageBoxSlot, nullptr) << "MessageBoxA is not imported by the test program";
    RealMessageBoxA = reinterpret_cast<MessageBoxFunction>(*MessageBoxSlot);
    SetSlot(MessageBoxSlot, reinterpret_cast<void*>(&RecordingMessageBoxA));
    BoxHook = SetWindowsHookExA(WH_CBT, CloseMessageBoxes, nullptr, GetCurrentThreadId());
    ASSERT_NE(BoxHook, nullptr);
}

void RemoveRecorder()
{
    if (BoxHook != nullptr)
        UnhookWindowsHookEx(BoxHook);
    BoxHook = nullptr;
    if (MessageBoxSlot != nullptr)
        SetSlot(MessageBoxSlot, reinterpret_cast<void*>(RealMessageBoxA));
    MessageBoxSlot = nullptr;
}

std::string Hex(DWORD value)
{
    char text[16];
    std::snprintf(text, sizeof text, "0x%08lX", static_cast<unsigned long>(value));
    return text;
}

}  // namespace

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
    if (IsWindow(MainWindow))
        SendMessageA(MainWindow, WM_CLOSE, 0, 0);
    PumpMessages();
    EndShell();
    // Back to the state of a process that has just started.
    HINSTANCE module = GetModuleHandleA(nullptr);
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
    RECT tab;
    SendMessageA(TabControl, TCM_GETITEMRECT, index, reinterpret_cast<LPARAM>(&tab));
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
    for (HWND c = GetWindow(page, GW_CHILD); c != nullptr; c = GetWindow(c, GW_HWNDNEXT))
        ids.push_back(GetDlgCtrlID(c));
    return ids;
}

void ClickButton(int id)
{
    SendMessageA(Control(id), BM_CLICK, 0, 0);
}

int FocusedId()
{
    HWND focus = GetFocus();
    return focus != nullptr && GetParent(focus) == CurrentPage ? GetDlgCtrlID(focus) : -1;
}

void PrintTo(const ControlRow& row, std::ostream* os)
{
    *os << row.id << " " << row.className << " \"" << row.text << "\"";
}

void ExpectControl(const ControlRow& row, HFONT font)
{
    HWND control = Control(row.id);
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(lstrcmpiA(ClassOf(control).c_str(), row.className), 0) << ClassOf(control);
    EXPECT_EQ(TextOf(control), row.text);
    RECT r = RectInParent(control);
    EXPECT_EQ(r.left, row.x);
    EXPECT_EQ(r.top, row.y);
    EXPECT_EQ(r.right - r.left, row.width);
    EXPECT_EQ(r.bottom - r.top, row.height);
    EXPECT_EQ(Hex(GetWindowLongA(control, GWL_STYLE)), Hex(row.style));
    EXPECT_EQ(Hex(GetWindowLongA(control, GWL_EXSTYLE)), Hex(row.exStyle));
    EXPECT_EQ(reinterpret_cast<HFONT>(SendMessageA(control, WM_GETFONT, 0, 0)), font);
}

}  // namespace gui
