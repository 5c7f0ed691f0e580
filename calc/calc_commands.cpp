#include "calc/calc_commands.h"

#include <algorithm>
#include <iterator>

#include "engset/engset_commands.h"
#include "erlanga/erlanga_commands.h"
#include "erlangb/erlangb_commands.h"
#include "erlangc/erlangc_commands.h"
#include "exterlangb/exterlangb_commands.h"
#include "numtext/letters.h"
#include "text/cp932.h"
#include "text/sjis.h"

namespace {

constexpr const CommandPage* Pages[] = {&erlangb::PageCommands, &exterlangb::PageCommands,
                                        &erlangc::PageCommands, &erlanga::PageCommands,
                                        &engset::PageCommands};

std::vector<CalcCommand> AllCommands()
{
    std::vector<CalcCommand> commands;
    for (const CommandPage* page : Pages)
        for (const CommandRow& row : page->commands)
            commands.push_back({row, *page});
    return commands;
}

constexpr std::string_view OutputSuffix = "_out";

// Whether `field` is an output whose symbol an input of `page` also has.
bool TwinsAnInput(const CommandPage& page, const PageField& field)
{
    if (field.role != FieldRole::Output)
        return false;
    for (const PageField& other : page.fields)
        if (other.role == FieldRole::Input && std::string_view(other.symbol) == field.symbol)
            return true;
    return false;
}

// Whether a page's symbol is a formula's (a, n, T, Bt, P(>0)), which helps a
// Japanese label, rather than one of the English words the call-centre and
// Engset pages name their fields with (agents, calls, sl), which does not.
bool IsFormulaSymbol(std::string_view symbol)
{
    return symbol.size() == 1 || (symbol.front() >= 'A' && symbol.front() <= 'Z');
}

std::string WithSymbolAndUnit(std::string quantity, const PageField& field)
{
    if (IsFormulaSymbol(field.symbol))
        quantity += std::string(" ") + field.symbol;
    if (*field.unit != '\0')
        quantity += " (" + JapaneseUnit(field) + ")";
    return quantity;
}

// Whether `name` is `stem` (or `stem` and "_out" for a twin of an input).
bool NamesStem(std::string_view name, std::string_view stem, bool twin)
{
    if (!twin)
        return SameLetters(name, stem);
    return name.size() == stem.size() + OutputSuffix.size() &&
           SameLetters(name.substr(0, stem.size()), stem) &&
           SameLetters(name.substr(stem.size()), OutputSuffix);
}

std::string Spelled(std::string_view stem, bool twin)
{
    return std::string(stem) + (twin ? std::string(OutputSuffix) : std::string());
}

} // namespace

std::span<const CommandPage* const> CalcPages()
{
    return Pages;
}

std::span<const CalcCommand> CalcCommands()
{
    static const std::vector<CalcCommand> commands = AllCommands();
    return commands;
}

bool ReadsField(const CalcCommand& command, int id)
{
    return std::find(command.reads.begin(), command.reads.end(), id) != command.reads.end();
}

std::vector<NeededField> NeededFields(const CalcCommand& command)
{
    const CommandPage& page = command.page;
    std::vector<NeededField> needed;
    for (int id : command.reads) {
        if (std::find(page.defaults.begin(), page.defaults.end(), id) != page.defaults.end())
            continue;
        NeededField field{id, 0};
        for (const FieldPair& pair : page.alternatives) {
            if (id == pair.first || id == pair.second)
                field = {pair.first, pair.second};
        }
        bool listed = false;
        for (const NeededField& earlier : needed)
            listed = listed || earlier.field == field.field;
        if (!listed)
            needed.push_back(field);
    }
    return needed;
}

const CalcCommand* FindCommand(std::string_view name)
{
    constexpr std::string_view Suffix = "Command";
    for (const CalcCommand& command : CalcCommands()) {
        std::string_view full = command.name;
        std::string_view stem = full.substr(0, full.size() - Suffix.size());
        if (SameLetters(name, full) || SameLetters(name, stem) ||
            SameLetters(name, command.shortName))
            return &command;
    }
    return nullptr;
}

const PageField* FindField(const CommandPage& page, std::string_view name, NameStyle& style)
{
    for (const PageField& field : page.fields) {
        bool twin = TwinsAnInput(page, field);
        if (SameLetters(name, field.control)) {
            style = NameStyle::Control;
            return &field;
        }
        if (NamesStem(name, field.symbol, twin) ||
            (field.plainSymbol != nullptr && NamesStem(name, field.plainSymbol, twin))) {
            style = NameStyle::Short;
            return &field;
        }
        if (NamesStem(name, JapaneseName(field), twin)) {
            style = NameStyle::Japanese;
            return &field;
        }
    }
    return nullptr;
}

const PageField& FieldOf(const CommandPage& page, int id)
{
    const PageField* field = FindPageField(page.fields, id);
    return field != nullptr ? *field : page.fields.front(); // the tables name every field
}

std::string FieldName(const CommandPage& page, const PageField& field, NameStyle style)
{
    bool twin = TwinsAnInput(page, field);
    switch (style) {
    case NameStyle::Control: return field.control;
    case NameStyle::Short: return Spelled(field.symbol, twin);
    case NameStyle::Japanese: return Spelled(JapaneseName(field), twin);
    }
    return field.control;
}

std::string JapaneseName(const PageField& field)
{
    // The table's text is Shift-JIS.
    return Utf8FromCp932(field.japanese).text;
}

std::string JapaneseUnit(const PageField& field)
{
    // A report in Japanese writes seconds as 秒; erl and % read the same.
    return std::string_view(field.unit) == "s" ? Utf8FromCp932("秒"_sjis).text : field.unit;
}

std::string JapaneseQuantity(const PageField& field)
{
    return WithSymbolAndUnit(JapaneseName(field), field);
}

std::string PageTitle(const CommandPage& page)
{
    return Utf8FromCp932(page.title).text;
}
