// The command tests of both Erlang B pages: a page in memory, the rows of
// their tables, and what a command did to the page as readable lines.
#pragma once

#include <initializer_list>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "erlangb/erlangb_commands.h"
#include "pageops/memory_page.h"

// The text BlockingOutput shows before a command runs.
inline const std::string EarlierBlocking = "12.345";

// A page in memory with the given fields, set as the page window `handle`
// for the life of the test.
class CommandPageTest {
protected:
    CommandPageTest(HWND& handle, std::initializer_list<int> fields) : handle_(handle)
    {
        page.AddFields(fields);
        page.Type(erlangb::BlockingOutput, EarlierBlocking);
        handle_ = page.Window();
    }
    ~CommandPageTest() { handle_ = nullptr; }

    MemoryPage page;

private:
    HWND& handle_;
};

// A command that succeeds: the texts it writes, in order, and the field
// that gets the focus.
template <typename Inputs>
struct ResultRow {
    Inputs in;
    std::vector<std::pair<int, std::string>> writes;
    int focus;
};

// A command that refuses its inputs: the message, the caption and the
// field at fault.
template <typename Inputs>
struct RefusalRow {
    Inputs in;
    std::string message;
    const char* caption;
    int focus;
};

template <typename Inputs>
void PrintTo(const ResultRow<Inputs>& row, std::ostream* os) { PrintTo(row.in, os); }

template <typename Inputs>
void PrintTo(const RefusalRow<Inputs>& row, std::ostream* os) { PrintTo(row.in, os); }

// A row's command as its name and the function.
#define COMMAND(name) #name, name

// One line per logged event, in order: a text change, a focus change or a
// message box (with whether the page window owns it, and its style).
inline std::vector<std::string> EventLog(MemoryPage& page)
{
    std::vector<std::string> lines;
    for (const PageEvent& e : page.Events()) {
        switch (e.kind) {
        case PageEvent::SetText:
            lines.push_back("set " + std::to_string(e.id) + " \"" + e.text + "\"");
            break;
        case PageEvent::Focus:
            lines.push_back("focus " + std::to_string(e.id));
            break;
        case PageEvent::MessageBox:
            lines.push_back("box \"" + e.text + "\" \"" + e.caption + "\"" +
                            (e.owner == page.Window() ? " owned by the page" : " owned elsewhere") +
                            " style " + std::to_string(e.style));
            break;
        }
    }
    return lines;
}

// The log of a command that succeeds: each field set to the empty text and
// then to its result, in order, then the focus.
inline std::vector<std::string> WritesThenFocus(
    const std::vector<std::pair<int, std::string>>& writes, int focusId)
{
    std::vector<std::string> lines;
    for (const auto& [id, text] : writes) {
        lines.push_back("set " + std::to_string(id) + " \"\"");
        lines.push_back("set " + std::to_string(id) + " \"" + text + "\"");
    }
    lines.push_back("focus " + std::to_string(focusId));
    return lines;
}

// The log of a refusal: one MB_OK box owned by the page window, then the
// focus on the field at fault; nothing is written.
inline std::vector<std::string> BoxThenFocus(const std::string& message, const std::string& caption,
                                             int focusId)
{
    return {"box \"" + message + "\" \"" + caption + "\" owned by the page style " +
                std::to_string(MB_OK),
            "focus " + std::to_string(focusId)};
}
