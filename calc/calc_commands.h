// The calculation commands of the pages as the batch program knows them:
// their names, the page each works on, and the fields of that page by name
// (from the page's field table).
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "pageops/command_rows.h"
#include "pageops/field_table.h"

// The pages whose commands the batch program runs, in the order --help
// lists them: the three whose texts are the windowed program's, and two
// whose texts are the shortest decimals (call centres on Erlang A, which the
// windowed program's fourth page shows rounded, and Engset).
std::span<const CommandPage* const> CalcPages();

// A command with the page it works on.
struct CalcCommand : CommandRow {
    const CommandPage& page;
};

// Every command of CalcPages, page by page.
std::span<const CalcCommand> CalcCommands();

// A field that an input of many rows must give for `command`, or two of
// which it must give one (`alternative`, 0 for none).
struct NeededField {
    int field;
    int alternative;
};

// Whether `command` reads field `id`.
bool ReadsField(const CalcCommand& command, int id);

// NeededFields: what `command` cannot do without, in the order it reads
// them: every field it reads but those it has a default for.
std::vector<NeededField> NeededFields(const CalcCommand& command);

// FindCommand: the command named `name`: its code name or that name without
// the trailing "Command", or its short name, in any case; nullptr for none.
const CalcCommand* FindCommand(std::string_view name);

// The three ways a field may be named: its control name (TrafficInput), its
// short name from the page's symbol (a, P(>0) or P0), or its Japanese name
// (呼量). An output that shares its symbol with an input of the page (the
// Erlang C page's output group) takes "_out" after the short and the
// Japanese name: a_out, 呼量_out.
enum class NameStyle { Control, Short, Japanese };

// FindField: the field of `page` named `name` (UTF-8) in one of the three
// ways, ASCII letters in any case; nullptr for none. `style` tells which.
const PageField* FindField(const CommandPage& page, std::string_view name, NameStyle& style);

// FieldOf: the field of `page` with identifier `id`.
const PageField& FieldOf(const CommandPage& page, int id);

// FieldName: the name of `field` of `page` in `style`, UTF-8.
std::string FieldName(const CommandPage& page, const PageField& field, NameStyle style);

// The quantity's Japanese name ("呼量"), and with its symbol and unit
// ("呼量 a (erl)"), leaving out a symbol that is an English word
// ("オペレーター数"); UTF-8.
std::string JapaneseName(const PageField& field);
std::string JapaneseQuantity(const PageField& field);

// The field's unit as a Japanese text writes it ("秒" for s), UTF-8.
std::string JapaneseUnit(const PageField& field);

// The calculator of `page` as the pages' tabs name it ("アーランB"), UTF-8.
std::string PageTitle(const CommandPage& page);
