#include "calc/help.h"

#include <algorithm>

#include "calc/command_line.h"
#include "erlanga/erlanga_commands.h"
#include "resources/version.h"
#include "text/cp932.h"
#include "text/csv.h"
#include "text/value_list.h"

namespace {

constexpr const char* Usage =
    "Usage:\n"
    "  kestrova-calc COMMAND NAME=TEXT ...            one calculation\n"
    "  kestrova-calc COMMAND --csv [FILE|-] [NAME=TEXT ...]   a CSV of calculations\n"
    "  kestrova-calc table COMMAND ROW=LIST COL=LIST [NAME=TEXT ...]\n"
    "                [--show NAME] [--svg FILE] [--log-y]   a table, and a chart of it\n"
    "  kestrova-calc [COMMAND] --help | --version\n";

std::string Padded(std::string text, std::size_t width)
{
    if (text.size() < width)
        text.resize(width, ' ');
    else
        text += ' ';
    return text;
}

std::string Names(const CommandPage& page, int id)
{
    const PageField& field = FieldOf(page, id);
    std::string names = FieldName(page, field, NameStyle::Short);
    if (field.plainSymbol != nullptr) {
        std::string plain = field.plainSymbol;
        if (names.size() > std::string(field.symbol).size())
            plain += names.substr(std::string(field.symbol).size());
        names += " or " + plain;
    }
    return names + ", " + FieldName(page, field, NameStyle::Japanese) + ", " + field.control;
}

// What an input field takes, where the command says it: " (0超～100未満) %".
std::string Accepted(const CommandPage& page, int id)
{
    if (&page != &erlanga::PageCommands)
        return std::string();
    std::string values = " " + Utf8FromCp932(erlanga::AcceptedValues(id)).text;
    const char* unit = FieldOf(page, id).unit;
    return *unit != '\0' ? values + " " + unit : values;
}

std::string CommandSection(const CalcCommand& c)
{
    std::string text = "  " + Padded(c.shortName, 20) + Padded(c.name, 34) + c.summary + "\n";
    text += "      reads:";
    for (int id : c.reads)
        text += "  " + Names(c.page, id) + Accepted(c.page, id) + ";";
    text.back() = '\n';
    text += "      writes:";
    for (int id : c.writes)
        text += "  " + Names(c.page, id) + ";";
    text.back() = '\n';
    return text;
}

} // namespace

std::string HelpText(const CalcCommand* command)
{
    std::string text = Usage;
    if (command != nullptr) {
        text += '\n';
        text += CommandSection(*command);
    }
    text += "\n"
            "Runs the calculator's page commands, every text written the one the page shows,\n"
            "and the call-centre and Engset commands, whose results are the shortest\n"
            "decimals that read back as the same double, counts in all their digits (the\n"
            "call-centre page shows them rounded).\n"
            "Fields take the texts typed on the page (percentages in percent); fields not "
            "named\n"
            "stay empty. One calculation prints NAME=TEXT per field the command writes; a "
            "refused\n"
            "input prints message=, caption= and fault= on stderr.\n"
            "\n"
            "Options, anywhere on the line:\n" +
            OptionsHelp() +
            "LIST: comma-separated texts, or FROM..TO or FROM..TO/STEP (numbers as the page\n"
            "reads them: 0.5, .5, 1e1; STEP 1 by default), at most " +
            std::to_string(MaxListValues) +
            " values.\n"
            "\n"
            "CSV: the header names the fields (blanks around a name are not part of it); it\n"
            "must name every field the command needs, or NAME=TEXT gives it for every row\n"
            "(not both). A first line sep=; (sep=, or sep=TAB) sets the separator, as in\n"
            "Excel. A column that names no field is carried through as it is; message,\n"
            "caption and fault columns are filled in; a row of empty cells is carried\n"
            "through. Notes on stderr (not with --quiet): columns carried through or\n"
            "overwritten, a percent target below 1, most calls abandoning. Limits: a\n"
            "field of " +
            std::to_string(MaxCsvFieldBytes) + " bytes, " + std::to_string(MaxCsvFields) +
            " columns, a record of " + std::to_string(MaxCsvRecordBytes / (1024 * 1024)) +
            " MiB.\n"
            "\n"
            "Exit status: 0 computed, 1 some input refused, 2 usage error, malformed input or\n"
            "a file that cannot be read or written. One file for two outputs, or an output\n"
            "that is the input, is a usage error. Ctrl-C ends the output after whole rows.\n"
            "\n"
            "Commands (the name in the code, with or without \"Command\", or the short name; "
            "any\n"
            "case), and the fields they read and write, each by its short name, its Japanese\n"
            "name or its control name (any case; outputs follow the style of the first name\n"
            "written):\n";
    for (const CalcCommand& c : CalcCommands())
        text += CommandSection(c);
    text += "\n"
            "Example, the traffic n lines carry at each grade of service:\n"
            "  kestrova-calc table erlangb-traffic n=1..200 Bt=0.1,0.5,1,2,5 --svg gos.svg\n";
    return text;
}

std::string VersionText()
{
    return std::string("kestrova-calc ") + KESTROVA_PRODUCT_VERSION + " (" + KESTROVA_VERSION_TEXT +
           ")\n";
}
