// The calculation commands of the three pages as the batch program knows
// them: their names, the page each works on, the fields of that page by
// name, and the fields each command writes, in the order it writes them.
#pragma once

#include <span>
#include <string>
#include <string_view>

enum class CalcPage { ErlangB, ExtendedErlangB, ErlangC };

// A field of a page: its identifier, its control name and its short name,
// the page's symbol for it (and another spelling that needs no shell
// quoting, where the symbol does).
struct CalcField {
    int id;
    const char* control;
    const char* symbol;
    const char* plainSymbol; // or nullptr
    const char* quantity;    // what it holds, with its unit, for chart axes
};

struct CalcCommand {
    const char* name;      // as the code calls it: BlockingCommand
    const char* shortName; // as an engineer types it: erlangb
    CalcPage page;
    void (*run)();
    std::span<const int> writes; // the fields the command writes, in order
    const char* summary;         // what it computes from what, for --help
};

std::span<const CalcCommand> CalcCommands();
std::span<const CalcField> PageFields(CalcPage page);

// FindCommand: the command named `name`: its code name or that name without
// the trailing "Command", or its short name, in any case; nullptr for none.
const CalcCommand* FindCommand(std::string_view name);

// FindField: the field of `page` named `name`, its control name or a short
// name, in any case; nullptr for none. `isShort` tells which kind it was.
const CalcField* FindField(CalcPage page, std::string_view name, bool& isShort);

// FieldOf: the field of `page` with identifier `id`.
const CalcField& FieldOf(CalcPage page, int id);

// How output names are written: in the style of the first name the user wrote.
enum class NameStyle { Control, Short };
std::string FieldName(const CalcField& field, NameStyle style);
