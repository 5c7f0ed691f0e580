// Runs the pages' commands on pages in memory: one row of field texts at a
// time, or many rows of one command at once where the command can. Each
// page the runner is asked for gets a page in memory of its own, kept for
// the runner's life; it knows the pages only by what they tell of
// themselves (pageops/command_rows.h).
#pragma once

#include <memory>
#include <span>
#include <utility>
#include <vector>

#include "pageops/command_rows.h"
#include "pageops/memory_page.h"

class PageRunner {
public:
    // Run: sets the fields of `page` to `texts`, every other field to the
    // empty text, runs `command` on it and reads its result.
    RowResult Run(const CommandPage& page, const CommandRow& command, const FieldTexts& texts);

    // RunRows: results[i] for rows[i], as Run gives them, the rows side by
    // side where the command has a way of its own for that.
    void RunRows(const CommandPage& page, const CommandRow& command,
                 std::span<const FieldTexts> rows, std::span<RowResult> results);

private:
    MemoryPage& PageFor(const CommandPage& page);

    std::vector<std::pair<const CommandPage*, std::unique_ptr<MemoryPage>>> pages_;
};
