// The pages of the web front end: one in-memory page for each calculator,
// which keeps its fields for as long as the browser page is open, and the
// commands of its buttons run on it as the windowed program runs them. The
// browser speaks UTF-8; the pages hold Shift-JIS, as the Windows edit
// controls do, and the texts are converted at this edge only.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "pageops/memory_page.h"

class WebPages {
public:
    WebPages();

    // Press: the fields of the command's page set to the typed texts of
    // `request`, the command named there run on them, and what the page
    // shows afterwards. The request is NUL-separated UTF-8: the command's
    // name, then an identifier and a text for each field given. The answer
    // is NUL-separated UTF-8 too: the focused field's identifier (-1 for
    // none), the message box's caption and text (empty without one), then
    // an identifier and a text for every field of the page. An unknown
    // command gives an empty answer.
    std::string Press(std::string_view request);

    // The pages as JSON: for each, its title, its field table (Japanese
    // names in UTF-8) and the commands that run on it.
    static std::string Describe();

private:
    // A page in memory for each calculator, in the order of CalcPages, kept
    // from one command to the next.
    std::vector<MemoryPage> pages_;
};
