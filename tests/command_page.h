// The command tests of the three calculator pages: a page in memory that
// logs what the command did, the rows of the tables, and that log as
// readable lines, so that a failing test shows the whole story in order.
#pragma once

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "pageops/recording_page.h"

// A page in memory with the given fields.
class CommandPageTest {
protected:
    explicit CommandPageTest(const std::vector<int>& fields) : page(fields) {}

    RecordingPage page;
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
void PrintTo(const ResultRow<Inputs>& row, std::ostream* os)
{
    PrintTo(row.in, os);
}

template <typename Inputs>
void PrintTo(const RefusalRow<Inputs>& row, std::ostream* os)
{
    PrintTo(row.in, os);
}

// A row's command as its name and the function.
#define COMMAND(name) #name, name

// The lines of the log, one per event.
inline std::string SetLine(int id, const std::string& text)
{
    return "set " + std::to_string(id) + " \"" + text + "\"";
}

inline std::string FocusLine(int id)
{
    return "focus " + std::to_string(id);
}

inline std::string BoxLine(const std::string& message, const std::string& caption)
{
    return "box \"" + message + "\" \"" + caption + "\"";
}

// One line per logged event, in order: a text change, a focus change or a
// message box.
inline std::vector<std::string> EventLog(const RecordingPage& page)
{
    std::vector<std::string> lines;
    for (const PageEvent& e : page.Events()) {
        switch (e.kind) {
        case PageEvent::SetText: lines.push_back(SetLine(e.id, e.text)); break;
        case PageEvent::Focus: lines.push_back(FocusLine(e.id)); break;
        case PageEvent::MessageBox: lines.push_back(BoxLine(e.text, e.caption)); break;
        }
    }
    return lines;
}

// The log of an Erlang B command that succeeds: each field set to the
// empty text and then to its result, in order, then the focus.
inline std::vector<std::string>
WritesThenFocus(const std::vector<std::pair<int, std::string>>& writes, int focusId)
{
    std::vector<std::string> lines;
    for (const auto& [id, text] : writes) {
        lines.push_back(SetLine(id, ""));
        lines.push_back(SetLine(id, text));
    }
    lines.push_back(FocusLine(focusId));
    return lines;
}

// The end of the log of a refusal: one message box, then the focus on the
// field at fault.
inline std::vector<std::string> BoxThenFocus(const std::string& message, const std::string& caption,
                                             int focusId)
{
    return {BoxLine(message, caption), FocusLine(focusId)};
}
