// Driving the real main window in the test process: a fixture that starts
// the shell on the test thread and closes it after each test, clicks that
// go through the real controls, and a record of every message box shown.
//
// Everything here runs on the test thread, which owns the windows. Calls
// are synchronous (SendMessage), except the real keys and clicks at the end,
// which are pumped in until all of them have arrived.
#pragma once

#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>

#include "erlanga/erlanga_page.h"
#include "shell/navigation.h"

// The call-centre page's navigation, as the shell's page table makes it.
using ErlangANavigation = PageNavigation<erlanga::PageFields, erlanga::ErlangAPageHandler>;

namespace gui {

// One message box: what the caller passed to MessageBoxA, and what the box
// on screen held before the recorder closed it.
struct MessageBoxRecord {
    HWND owner = nullptr; // as passed to MessageBoxA
    std::string text;     // as passed
    std::string caption;  // as passed
    UINT style = 0;       // as passed
    bool shown = false;   // a box appeared and was read
    std::string shownText;
    std::string shownCaption;
    int buttons = 0;       // visible buttons of the box
    bool okButton = false; // one of them is IDOK
    bool icon = false;     // the box showed an icon
};

// The boxes shown since the test began (or since ClearMessageBoxes).
const std::vector<MessageBoxRecord>& MessageBoxes();
void ClearMessageBoxes();

// Starts the shell (StartShell) with the message box recorder in place;
// afterwards closes the main window if it is still open, takes its quit
// message off the queue and ends the shell, so every test begins afresh.
class ShellWindowTest : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
};

template <class Row>
class ShellWindowTestWithParam : public ShellWindowTest, public testing::WithParamInterface<Row> {};

// Dispatches the messages waiting for the test thread; returns the exit code
// of a WM_QUIT among them.
std::optional<WPARAM> PumpMessages();

// Clicks the centre of tab `index` of the tab control (button down and up),
// so that the tab control itself reports any change of selection.
void ClickTab(int index);
int SelectedTab();

// The page windows ("NORMALDLG" children of the tab control) that exist.
std::vector<HWND> PageWindows();

// The control `id` of the page now shown.
HWND Control(int id);

std::string TextOf(HWND window);
void SetText(HWND window, const std::string& text);
std::string ClassOf(HWND window);
// `window`'s rectangle in the client coordinates of its parent.
RECT RectInParent(HWND window);
// The identifiers of `page`'s children in the order they were created.
std::vector<int> ChildIds(HWND page);

// Clicks the button `id` of the page now shown (BM_CLICK); its command runs
// before this returns.
void ClickButton(int id);
// The identifier of the focused control of the page now shown, or -1.
int FocusedId();

// One control of a page as its table lists it.
struct ControlRow {
    int id;
    const char* className;
    const char* text;
    int x;
    int y;
    int width;
    int height;
    DWORD style;
    DWORD exStyle;
};
void PrintTo(const ControlRow& row, std::ostream* os);

// Checks the control `row.id` of the page now shown against its row: class,
// text, rectangle, style, extended style, and that it draws with `font`.
void ExpectControl(const ControlRow& row, HFONT font);

// ---- Real keys and clicks ---------------------------------------------------
//
// Input that goes through the system's input queue (SendInput), as a user's
// keyboard and mouse make it: keys reach the focused window of the active
// window, clicks the window under the mouse. They arrive only while the test
// thread pumps, which these functions do until everything sent is in.

// Sends `inputs` and dispatches the test thread's messages, translating keys
// into characters (TranslateMessage), until the system has delivered one
// message for each key event and mouse button event among them and no
// message is left waiting; fails the test after 2 s. Returns the keyboard
// messages dispatched meanwhile (characters included), in order.
std::vector<MSG> SendInputs(std::span<const INPUT> inputs);

// The event of virtual key `key` going down or up, with its scan code.
INPUT KeyEvent(WORD key, bool up);

// Presses and releases `key`, with `modifier` (such as VK_SHIFT) held down
// around it unless it is 0.
std::vector<MSG> PressKey(WORD key, WORD modifier = 0);

// Types `text` key by key: digits, letters (as lower case), '.' (the keypad
// point) and '-' (the keypad minus).
void TypeText(const std::string& text);

// The centre of `window`'s client area, and of tab `index` of the tab
// control in its client area.
POINT Centre(HWND window);
POINT TabCentre(int index);

// Moves the mouse to `point` in `window`'s client area and clicks the left
// button there.
void ClickWithMouse(HWND window, POINT point);

} // namespace gui
