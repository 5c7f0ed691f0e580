/*
 * Turns the argument vector into a CommandLine and checks what it names, throwing UsageError with
 * a message for the user at the first thing that does not fit. One table of option rules drives
 * both the parser and the --help text, so the two draw on the same names. Parsing goes in two
 * passes: options are applied as they are met while other words are collected, then the words give
 * the mode, the command and the assignments. Whether an option suits the mode is checked last,
 * since a word or a later option can still change the mode. The command and field names are looked
 * up separately, from the parsed line.
 */
#include "calc/command_line.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <string_view>

#include "calc/errors.h"
#include "text/csv.h"
#include "text/display.h"

namespace {

// How an option gets its value: none at all, a required one after "=" or in the next argument, or
// a file that may be left out, which then counts as "-".
enum class Takes { Nothing, Value, OptionalFile };

using Modes = unsigned;

constexpr Modes Bit(Mode mode)
{
    // One bit for each mode, so a set of modes fits one unsigned and membership is a single AND.
    return 1u << static_cast<unsigned>(mode);
}

// Help and Version are in none of these sets; ParseCommandLine returns for them before it tests an
// option against its modes.
constexpr Modes AnyMode = Bit(Mode::One) | Bit(Mode::Csv) | Bit(Mode::Table);
constexpr Modes NotTable = Bit(Mode::One) | Bit(Mode::Csv);
constexpr Modes TableOnly = Bit(Mode::Table);

// Reads the entire text as a decimal number. "8x" fails because parsing stops before the end, "-1"
// and "+4" because from_chars takes no sign here, and a number too big for unsigned sets the error
// code.
unsigned JobsOf(const std::string& text)
{
    unsigned value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value == 0 || value > MaxJobs)
        throw UsageError{"--jobs needs a whole number from 1 to " + std::to_string(MaxJobs) +
                         ", got " + Quoted(text)};
    return value;
}

void SetEncoding(CommandLine& line, const std::string& value)
{
    std::optional<Encoding> encoding = EncodingNamed(value);
    if (!encoding)
        throw UsageError{"unknown encoding " + Quoted(value) +
                         " (utf-8, utf-8-bom, utf-16 or cp932)"};
    line.encoding = *encoding;
}

// Zero marks an unknown name here and "none chosen" in WrittenSeparator, so it must not get
// through as a choice.
void SetSeparator(CommandLine& line, const std::string& value)
{
    line.separator = CsvSeparatorNamed(value);
    if (line.separator == 0)
        throw UsageError{"--separator needs comma, semicolon or tab, got " + Quoted(value)};
}

void SetJobs(CommandLine& line, const std::string& value)
{
    line.jobs = JobsOf(value);
}

void SetQuiet(CommandLine& line, const std::string&)
{
    line.quiet = true;
}

// An empty csvFile stands for standard input. It cannot be confused with an empty name from the
// user, since the parser rejects empty values before calling this.
void SetCsvFile(CommandLine& line, const std::string& value)
{
    line.csvFile = value == "-" ? std::string() : value;
}

void SetOutput(CommandLine& line, const std::string& value)
{
    line.output = value;
}

void SetShow(CommandLine& line, const std::string& value)
{
    line.show = value;
}

void SetSvg(CommandLine& line, const std::string& value)
{
    line.svg = value;
}

void SetLogY(CommandLine& line, const std::string&)
{
    line.logY = true;
}

// The mode is chosen once the whole line is read.
void ModeOnly(CommandLine&, const std::string&) {}

// An option, for the parser and for --help. Consecutive options of the same
// help text share one entry of the help; `help` is null for an option the
// usage lines describe. A help text's lines are indented under the first.
struct OptionRule {
    const char* name;
    const char* shortName; // null for none
    Takes takes;
    const char* valueName; // in --help; "FILE" also names what an empty value lacks
    Modes modes;           // the modes it may be given in
    // asks is OR-ed into the modes asked for, even when it is One; that bit is never tested, so it
    // changes nothing.
    Mode asks;             // the mode it chooses; One for none
    // Called once for each option given, with an empty value when the option takes none. It may
    // throw UsageError.
    void (*apply)(CommandLine& line, const std::string& value);
    const char* help;
};

// clang-format off
constexpr OptionRule Options[] = {
    {"--encoding", nullptr, Takes::Value, "E", AnyMode, Mode::One, SetEncoding,
     "files and pipes in utf-8 (the default), utf-8-bom (a CSV written\n"
     "starts with a byte-order mark, for Excel), cp932 (Shift-JIS) or\n"
     "utf-16 (stdout in UTF-16LE with a byte-order mark, tab-separated:\n"
     "Excel's Unicode text; stderr in UTF-8); a terminal always gets\n"
     "UTF-8, the SVG is always UTF-8. A file that starts with a UTF-16\n"
     "byte-order mark is read as UTF-16, and tab-separated"},
    {"--separator", nullptr, Takes::Value, "S", AnyMode, Mode::One, SetSeparator,
     "the CSV's separator: comma (the default), semicolon or tab;\n"
     "also for the CSV written"},
    {"--jobs", nullptr, Takes::Value, "N", AnyMode, Mode::One, SetJobs,
     "at most N worker threads (default: every core; never more than\n"
     "the machine has); the output is the same for any N"},
    {"--quiet", nullptr, Takes::Nothing, nullptr, AnyMode, Mode::One, SetQuiet,
     "no progress line and no notes (carried-through columns, ...)"},
    {"--csv", nullptr, Takes::OptionalFile, "FILE", NotTable, Mode::Csv, SetCsvFile, nullptr},
    {"--output", "-o", Takes::Value, "FILE", AnyMode, Mode::One, SetOutput,
     "the output (the CSV, the table, one calculation) into FILE, in\n"
     "the bytes --encoding asks for (PowerShell 5.1 re-encodes what >\n"
     "redirects); written whole or not at all: kept with status 0 or\n"
     "1, none after status 2 or an interruption"},
    {"--show", nullptr, Takes::Value, "NAME", TableOnly, Mode::One, SetShow,
     "table: the written field the cells hold (default: the first)"},
    {"--svg", nullptr, Takes::Value, "FILE", TableOnly, Mode::One, SetSvg,
     "table: also a line chart, rows on x, a line per column"},
    {"--log-y", nullptr, Takes::Nothing, nullptr, TableOnly, Mode::One, SetLogY,
     "table: the chart's y axis on a log scale"},
    {"--help", nullptr, Takes::Nothing, nullptr, AnyMode, Mode::Help, ModeOnly, ""},
    {"--version", nullptr, Takes::Nothing, nullptr, AnyMode, Mode::Version, ModeOnly, ""},
};
// clang-format on

// A word before the command that chooses a mode, in the order the words
// stand: "help table COMMAND".
struct ModeWord {
    const char* word;
    Mode mode;
};

// The order matters: each word is tried once, against the next unread word. "help table X" sets
// both modes, while "table help X" leaves "help" as the command.
constexpr ModeWord ModeWords[] = {
    {"help", Mode::Help},
    {"table", Mode::Table},
};

const OptionRule* RuleOf(const std::string& name)
{
    for (const OptionRule& rule : Options)
        if (name == rule.name)
            return &rule;
    return nullptr;
}

// Matches the whole argument, so "-o" is found but "-oFILE" and "-o=FILE" are not.
const OptionRule* ShortRuleOf(const std::string& arg)
{
    for (const OptionRule& rule : Options)
        if (rule.shortName != nullptr && arg == rule.shortName)
            return &rule;
    return nullptr;
}

// The end of the message for an empty value. The rule must take a value, as valueName is read
// without a null test.
std::string Lacking(const OptionRule& rule)
{
    if (rule.valueName == std::string_view("FILE"))
        return rule.takes == Takes::OptionalFile ? " needs a file name (or - for standard input)"
                                                 : " needs a file name";
    return " needs a value";
}

// "  --jobs N       at most N ...": the names, and the text from column 17.
constexpr std::size_t HelpColumn = 17;

std::string Heading(const OptionRule& rule)
{
    std::string heading = rule.shortName != nullptr ? rule.shortName + std::string(", ") : "";
    heading += rule.name;
    if (rule.valueName != nullptr)
        heading += std::string(" ") + rule.valueName;
    return heading;
}

} // namespace

// Builds the option list in table order. Options with null help are skipped, and those with empty
// help get a line with their names only.
std::string OptionsHelp()
{
    std::string text;
    const std::size_t count = std::size(Options);
    for (std::size_t i = 0; i < count; ++i) {
        const OptionRule& rule = Options[i];
        if (rule.help == nullptr)
            continue;
        std::string heading = "  " + Heading(rule);
        // Moving i here also moves the outer loop, so options merged into this heading are not
        // listed again. --help and --version share the empty text and come out as "--help,
        // --version".
        while (i + 1 < count && Options[i + 1].help != nullptr &&
               std::string_view(Options[i + 1].help) == rule.help)
            heading += ", " + Heading(Options[++i]);
        std::string_view help = rule.help;
        if (help.empty()) {
            text += heading + "\n";
            continue;
        }
        // At least two spaces must stay between names and text. "  --separator S" has 15
        // characters and just fits; "  -o, --output FILE" has 19, so its text starts on the next
        // line.
        if (heading.size() + 2 > HelpColumn)
            heading += "\n" + std::string(HelpColumn, ' ');
        else
            heading.resize(HelpColumn, ' ');
        text += heading;
        // Each line but the last is copied with its newline and followed by the indent for the
        // next; the last is added after the loop.
        for (std::size_t end; (end = help.find('\n')) != std::string_view::npos;
             help.remove_prefix(end + 1))
            text += std::string(help.substr(0, end + 1)) + std::string(HelpColumn, ' ');
        text += std::string(help) + "\n";
    }
    return text;
}

// Any option error throws, even when help is asked for. Without such an error, help wins over
// version, and both win over the checks on command and modes.
CommandLine ParseCommandLine(const std::vector<std::string>& args)
{
    CommandLine line;
    std::vector<const OptionRule*> used;
    Modes asked = 0;
    std::vector<std::string> words;
    for (std::size_t i = 0; i < args.size(); ++i) {
        // Handled apart from the table, so -h may be repeated, while a second --help is an error.
        if (args[i] == "-h") {
            asked |= Bit(Mode::Help);
            continue;
        }
        const OptionRule* shortened = ShortRuleOf(args[i]);
        // The long name replaces the short one, so "-o" and "--output" together count as the same
        // option given twice.
        const std::string arg = shortened != nullptr ? std::string(shortened->name) : args[i];
        // Only two dashes make an option; an unknown word with a single dash is kept as a plain
        // word.
        if (arg.rfind("--", 0) != 0) {
            words.push_back(arg);
            continue;
        }
        const std::size_t eq = arg.find('=');
        // Without "=", eq is npos and substr gives the whole argument.
        const std::string name = arg.substr(0, eq);
        const OptionRule* rule = RuleOf(name);
        if (rule == nullptr)
            throw UsageError{"unknown option " + Quoted(arg)};
        if (std::find(used.begin(), used.end(), rule) != used.end())
            throw UsageError{"option " + name + " given twice"};
        used.push_back(rule);
        std::string value;
        if (rule->takes == Takes::Nothing) {
            if (eq != std::string::npos)
                throw UsageError{"option " + name + " takes no value"};
        } else if (eq != std::string::npos) {
            value = arg.substr(eq + 1);
        } else if (rule->takes == Takes::Value) {
            if (i + 1 >= args.size())
                throw UsageError{"option " + name + " needs a value"};
            // Taken whatever it looks like, even when it starts with a dash. Raising i keeps it
            // from being read again as an argument.
            value = args[++i];
        } else if (i + 1 < args.size() && args[i + 1].find('=') == std::string::npos &&
                   (args[i + 1] == "-" || args[i + 1].rfind("-", 0) != 0)) {
            // The next argument is the file unless it holds "=" or starts with a dash, "-" itself
            // excepted. "--csv X=1" leaves X=1 as an assignment, but "--csv orbit X=1" takes orbit
            // as the file, not the command. A file name with "=" in it has to be given as
            // --csv=FILE.
            value = args[++i];
        } else {
            value = "-";
        }
        if (rule->takes != Takes::Nothing && value.empty())
            throw UsageError{"option " + name + Lacking(*rule)};
        asked |= Bit(rule->asks);
        rule->apply(line, value);
    }

    std::size_t next = 0;
    for (const ModeWord& m : ModeWords) {
        if (next < words.size() && words[next] == m.word) {
            asked |= Bit(m.mode);
            ++next;
        }
    }
    const bool help = (asked & Bit(Mode::Help)) != 0;
    const bool table = (asked & Bit(Mode::Table)) != 0;
    if (next < words.size())
        line.command = words[next++];
    for (; next < words.size(); ++next) {
        const std::string& word = words[next];
        const std::size_t eq = word.find('=');
        // With help, words after the command are passed over without a check.
        if (help)
            continue;
        if (eq == std::string::npos || eq == 0)
            throw UsageError{"expected NAME=" + std::string(table ? "LIST" : "TEXT") +
                             " or an option, got " + Quoted(word)};
        // Split at the first "=": "A=b=c" gives the name A and the text "b=c", and "A=" an empty
        // text.
        line.assignments.push_back({word.substr(0, eq), word.substr(eq + 1)});
    }

    if (help) {
        line.mode = Mode::Help;
        return line;
    }
    if ((asked & Bit(Mode::Version)) != 0) {
        line.mode = Mode::Version;
        return line;
    }
    if (line.command.empty())
        throw UsageError{table ? "table needs a COMMAND, ROW=LIST and COL=LIST"
                               : "no command given"};
    // Table wins over Csv, so that "table" together with --csv reaches the check below and is
    // refused there.
    line.mode = table ? Mode::Table : (asked & Bit(Mode::Csv)) != 0 ? Mode::Csv : Mode::One;
    for (const OptionRule* rule : used)
        if ((rule->modes & Bit(line.mode)) == 0)
            throw UsageError{std::string(rule->name) +
                             (table ? " is no option of tables" : " is an option of tables")};
    return line;
}

// The separator for written CSV: the chosen one first, then tab for UTF-16 output, else the one
// the input was read with.
char WrittenSeparator(const CommandLine& line, Encoding out, char read)
{
    if (line.separator != 0)
        return line.separator;
    return out == Encoding::Utf16 ? CsvTab : read;
}

// ParseCommandLine leaves the command empty only for Help and Version, so in the other modes there
// is a name to look up.
const CalcCommand& NamedCommand(const CommandLine& line)
{
    const CalcCommand* command = FindCommand(line.command);
    if (command == nullptr)
        throw UsageError{"unknown command " + Quoted(line.command) + " (see --help)"};
    return *command;
}

// Resolves the assignments in the order given and stops at the first unknown or repeated field.
std::vector<GivenField> GivenFields(const CalcCommand& command,
                                    const std::vector<Assignment>& assignments)
{
    std::vector<GivenField> fields;
    for (const Assignment& a : assignments) {
        NameStyle style = NameStyle::Control;
        const PageField* field = FindField(command.page, a.name, style);
        if (field == nullptr)
            throw UsageError{Quoted(a.name) + " names no field of " + command.name +
                             " (see --help)"};
        // Compares the fields found, not the names typed, so two spellings of one field count as a
        // repeat; the message quotes both.
        for (const GivenField& earlier : fields)
            if (earlier.field == field)
                throw UsageError{"the field " + std::string(field->control) + " is given twice (" +
                                 Quoted(earlier.spelled) + " and " + Quoted(a.name) + ")"};
        fields.push_back({field, a.name, style, a.text});
    }
    return fields;
}
