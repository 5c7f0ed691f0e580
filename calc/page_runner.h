// Runs the page commands on in-memory pages, one row of field texts at a
// time, and reads back what the command did: the texts it wrote, or the
// message box it showed and the field it put the focus on.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "calc/calc_commands.h"
#include "erlangb/erlangb_commands.h"
#include "erlangc/erlangc_frame.h"
#include "exterlangb/exterlangb_commands.h"
#include "pageops/memory_page.h"
#include "pageops/page_state.h"

// One row's field texts, Shift-JIS as on the page: identifier and text.
using FieldTexts = std::vector<std::pair<int, std::string>>;

struct RowResult {
    bool refused = false;
    std::vector<std::string> values; // one per field the command writes, in order
    std::string message;             // a refusal's message, caption and field at fault
    std::string caption;
    int faultId = 0;
};

// A worker's context: its three pages and the commands' state of each page
// (the page windows, the Erlang C frame). Both belong to the thread that
// makes the runner, which must be the one that runs it and destroys it.
class PageRunner {
public:
    PageRunner();
    PageRunner(const PageRunner&) = delete;
    PageRunner& operator=(const PageRunner&) = delete;

    // Run: sets the fields of the command's page to `texts`, every other
    // field to the empty text, runs the command and reads its result.
    RowResult Run(const CalcCommand& command, const FieldTexts& texts);

private:
    MemoryPage& PageFor(CalcPage page);

    PageState<erlangb::ErlangBPageWindow>::Scope erlangBState_;
    PageState<exterlangb::ExtendedErlangBPageWindow>::Scope extendedErlangBState_;
    PageState<erlangc::ErlangCFrameState>::Scope erlangCState_;
    MemoryPage erlangB_;
    MemoryPage extendedErlangB_;
    MemoryPage erlangC_;
};
