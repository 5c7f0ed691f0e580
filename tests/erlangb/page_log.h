// What a command did to its in-memory page, as readable lines, for the
// command tests of both Erlang B pages.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "pageops/memory_page.h"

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
