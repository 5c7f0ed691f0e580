// Runs the page commands on in-memory pages, one row of field texts at a
// time, and reads back what the command did: the texts it wrote, or the
// message box it showed and the field it put the focus on.
#pragma once

#include <iterator>
#include <optional>
#include <span>
#include <vector>

#include "calc/calc_commands.h"
#include "erlangb/erlangb_commands.h"
#include "erlangb/erlangb_lanes.h"
#include "erlangc/erlangc_frame.h"
#include "exterlangb/exterlangb_commands.h"
#include "engset/engset_commands.h"
#include "erlanga/erlanga_commands.h"
#include "pageops/memory_page.h"
#include "pageops/page_state.h"

// A worker's context: its pages and the commands' state of each page (the
// page windows, the Erlang C frame). Both belong to the thread that
// makes the runner, which must be the one that runs it and destroys it.
class PageRunner {
public:
    PageRunner();
    PageRunner(const PageRunner&) = delete;
    PageRunner& operator=(const PageRunner&) = delete;

    // Run: sets the fields of the command's page to `texts`, every other
    // field to the empty text, runs the command and reads its result.
    RowResult Run(const CalcCommand& command, const FieldTexts& texts);

    // RunRows: results[i] for rows[i], as Run gives them, the rows side by
    // side where the command has steps for that (command.runRows).
    void RunRows(const CalcCommand& command, std::span<const FieldTexts> rows,
                 std::span<RowResult> results);

    // The parts of Run, for the side-by-side runners: the command's page
    // with `texts` typed and set as every page window; the same page again
    // for a next step, with nothing typed; and what the command did there.
    HWND Prepare(const CalcCommand& command, const FieldTexts& texts);
    HWND Continue(const CalcCommand& command);
    // What the command did, into `result` (whose room is reused).
    void Result(const CalcCommand& command, RowResult& result);

private:
    MemoryPage& PageFor(CalcPage page);

    PageState<erlangb::ErlangBPageWindow>::Scope erlangBState_;
    PageState<exterlangb::ExtendedErlangBPageWindow>::Scope extendedErlangBState_;
    PageState<erlangc::ErlangCFrameState>::Scope erlangCState_;
    PageState<erlanga::ErlangAPageWindow>::Scope erlangAState_;
    PageState<engset::EngsetPageWindow>::Scope engsetState_;
    // A page for each CalcPage, in its order.
    MemoryPage pages_[std::size(AllPages)];
};

// RunSideBySide: a RowsRunner for a command of `Steps` (its Read, Search and
// Write, erlangb_commands.h): the reading step of every row, then all their
// searches side by side in Erlang B lanes, then the writing step of each.
// Each row's events, texts and digits are those of the command alone.
template <typename Steps>
void RunSideBySide(PageRunner& runner, const CalcCommand& command, std::span<const FieldTexts> rows,
                   std::span<RowResult> results)
{
    std::vector<typename Steps::Search> searches;
    std::vector<std::size_t> rowOf;
    searches.reserve(rows.size());
    rowOf.reserve(rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        std::optional<typename Steps::Search> search =
            Steps::Read(runner.Prepare(command, rows[i]));
        if (search) {
            searches.push_back(*search);
            rowOf.push_back(i);
        } else {
            runner.Result(command, results[i]);
        }
    }
    erlangb::SideBySide(std::span<typename Steps::Search>(searches));
    for (std::size_t k = 0; k < searches.size(); ++k) {
        Steps::Write(runner.Continue(command), searches[k]);
        runner.Result(command, results[rowOf[k]]);
    }
}
