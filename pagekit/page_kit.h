// What the page handlers build on: the fonts that the shell creates for the
// pages, a page's controls made from a table, and the message handling that
// all pages share. It stands below the calculator pages and the shell, which
// both build on it.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include <windows.h>

#include "pageops/field_page.h"
#include "pageops/field_table.h"

// The shell's four fonts, created alike at start-up and deleted with the
// main window: one for the tab control and one for each page's controls.
constexpr int TabFont = 0;
constexpr int ErlangBFont = 1;
constexpr int ExtendedErlangBFont = 2;
constexpr int ErlangCFont = 3;
constexpr int UiFontCount = 4;
extern HFONT UiFonts[UiFontCount];

// One child control of a page.
struct PageControl {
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

// The control styles of the pages laid out in groups, the Erlang C page and
// the call-centre page. No control is a tab stop: the page procedure moves
// the focus between the input fields itself.
namespace grouped {
constexpr DWORD LabelStyle = WS_CHILD | WS_VISIBLE | SS_RIGHT;
constexpr DWORD GroupStyle = WS_CHILD | WS_VISIBLE | BS_GROUPBOX;
// No automatic scrolling and not read-only: the outputs can be typed in too.
constexpr DWORD FieldStyle = WS_CHILD | WS_VISIBLE | ES_RIGHT;
constexpr DWORD ButtonStyle = WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON;
constexpr DWORD LegendStyle = WS_CHILD | WS_VISIBLE | SS_LEFT;
} // namespace grouped

// Whether control `c` holds a field's text: an EDIT, or a COMBOBOX for a
// field chosen from a list.
constexpr bool IsFieldControl(const PageControl& c)
{
    return std::string_view(c.className) == "EDIT" || std::string_view(c.className) == "COMBOBOX";
}

// Whether `controls` holds one field control for each field of the page's
// field table `fields` and no other: each page checks its control table so
// at compile time.
constexpr bool EditsAreTheFields(std::span<const PageControl> controls,
                                 std::span<const PageField> fields)
{
    std::size_t edits = 0;
    for (const PageControl& c : controls) {
        if (!IsFieldControl(c))
            continue;
        ++edits;
        if (FindPageField(fields, c.id) == nullptr)
            return false;
    }
    for (const PageField& field : fields) {
        int found = 0;
        for (const PageControl& c : controls)
            found += c.id == field.id && IsFieldControl(c);
        if (found != 1)
            return false;
    }
    return edits == fields.size();
}

// Creates `controls` as children of `page`, in table order, and sends each
// WM_SETFONT with `font` (no redraw) right after it exists.
void CreatePageControls(HWND page, std::span<const PageControl> controls, HFONT font);

// A page window as its commands see it: its edit fields by identifier,
// through USER32.
class WindowPage : public FieldPage {
public:
    explicit WindowPage(HWND window) : window_(window) {}

    std::string Text(int id) override;
    void SetText(int id, const std::string& text) override;
    void ShowMessage(const char* text, const char* caption) override;
    void Focus(int id) override;

private:
    HWND window_;
};

// A command button and the command that its click runs.
struct ButtonCommand {
    int buttonId;
    void (*command)(FieldPage& page);
};

// What tells one page from another: its controls, the index of its font in
// UiFonts and its buttons' commands.
struct PageLayout {
    std::span<const PageControl> controls;
    int font;
    std::span<const ButtonCommand> commands;
};

// The message handling of every page window:
// - WM_INITDIALOG creates the controls with their font;
// - WM_COMMAND with a click (notification 0) on one of the page's buttons
//   runs its command on the page window to its end; any other identifier
//   or notification does nothing;
// - WM_CLOSE destroys the page window; WM_DESTROY does nothing;
// - every other message goes to DefWindowProcA.
// Returns 0 for the four messages above, DefWindowProcA's result otherwise.
LRESULT HandlePageMessage(const PageLayout& page, HWND window, UINT message, WPARAM wParam,
                          LPARAM lParam);
