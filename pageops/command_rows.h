// What a page tells of its commands: each command's names, the fields it
// reads and writes, and how many rows of it run at once. Each page keeps
// its rows in its own folder; the batch program, the web page and the tests
// find the commands there.
#pragma once

#include <span>

#include "pageops/field_page.h"
#include "pageops/field_table.h"
#include "pageops/memory_page.h"

struct CommandRow;

// Runs `command` on `rows` at once on `page`, results[i] for rows[i], as
// the command run alone on each row would give them.
using RowsRunner = void (*)(const CommandRow& command, MemoryPage& page,
                            std::span<const FieldTexts> rows, std::span<RowResult> results);

struct CommandRow {
    const char* name;      // as the code calls it: BlockingCommand
    const char* shortName; // as an engineer types it: erlangb
    void (*run)(FieldPage& page);
    std::span<const int> reads;  // the fields the command reads
    std::span<const int> writes; // the fields the command writes, in order
    const char* summary;         // what it computes from what, for --help
    RowsRunner runRows;          // its rows side by side, or nullptr: one by one
};

// Two fields that give one quantity two ways, of which a row gives one.
struct FieldPair {
    int first;
    int second;
};

struct CommandPage {
    const char* title; // the calculator as the tabs name it, Shift-JIS: アーランB
    std::span<const PageField> fields;
    std::span<const CommandRow> commands;
    std::span<const int> defaults;           // fields the commands may go without
    std::span<const FieldPair> alternatives; // pairs of fields of which a row gives one
};
