// The commands of the Erlang B page: the blocking of a traffic on a number
// of lines, the traffic that lines carry at a target blocking and the lines
// that a traffic needs for it. Each reads its fields, shows the first fault
// in a message box and puts the focus on the field at fault, or writes its
// results and puts the focus on a fixed field.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "erlangb/erlangb_fields.h"
#include "erlangb/erlangb_lanes.h"
#include "pageops/command_rows.h"
#include "pageops/field_page.h"
#include "pageops/memory_page.h"
#include "pageops/page_messages.h"
#include "text/sjis.h"

namespace erlangb {

// The buttons, which both Erlang B pages give the same identifiers (the
// fields are in erlangb_fields.h).
constexpr int BlockingButton = 1008;
constexpr int LinesFromTrafficButton = 1003;
constexpr int TrafficFromLinesButton = 1002;

// BlockingButton: traffic and lines give the blocking.
void BlockingCommand(FieldPage& page);
// TrafficFromLinesButton: target blocking and lines give the traffic.
void TrafficCommand(FieldPage& page);
// LinesFromTrafficButton: traffic and target blocking give the lines.
void LinesCommand(FieldPage& page);

// The fields that each command writes, in the order it writes them; those
// of the extended page write the same.
constexpr int BlockingWrites[] = {BlockingOutput};
constexpr int TrafficWrites[] = {TrafficInput, BlockingOutput};
constexpr int LinesWrites[] = {LinesInput, BlockingOutput};

// ---- The steps of the commands ---------------------------------------------
//
// Each command is three steps: Read checks its fields and gives the search
// of its calculation (erlangb_lanes.h), or nothing after its message box;
// the search runs; Write shows its results and sets the focus. A command
// runs its search alone (RunCommandSteps); the batch program reads many
// rows, runs their searches side by side and writes each (RunSideBySide):
// the same effects, texts and digits.

struct BlockingCommandSteps {
    using Search = BlockingSearch;
    static std::optional<Search> Read(FieldPage& page);
    static void Write(FieldPage& page, const Search& search);
};

struct TrafficCommandSteps {
    using Search = TrafficSearch;
    static std::optional<Search> Read(FieldPage& page);
    static void Write(FieldPage& page, const Search& search);
};

struct LinesCommandSteps {
    using Search = LinesSearch;
    static std::optional<Search> Read(FieldPage& page);
    static void Write(FieldPage& page, const Search& search);
};

template <typename Steps>
void RunCommandSteps(FieldPage& page)
{
    std::optional<typename Steps::Search> search = Steps::Read(page);
    if (!search)
        return;
    RunAlone(*search);
    Steps::Write(page, *search);
}

// RunSideBySide: the reading step of every row, then all their searches side
// by side in Erlang B lanes, then the writing step of each (a RowsRunner).
template <typename Steps>
void RunSideBySide(const CommandRow& command, MemoryPage& page, std::span<const FieldTexts> rows,
                   std::span<RowResult> results)
{
    std::vector<typename Steps::Search> searches;
    std::vector<std::size_t> rowOf;
    searches.reserve(rows.size());
    rowOf.reserve(rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        page.Begin(rows[i]);
        std::optional<typename Steps::Search> search = Steps::Read(page);
        if (search) {
            searches.push_back(*search);
            rowOf.push_back(i);
        } else {
            page.ReadResult(command.writes, results[i]);
        }
    }
    SideBySide(std::span<typename Steps::Search>(searches));
    for (std::size_t k = 0; k < searches.size(); ++k) {
        page.ForgetOutcome();
        Steps::Write(page, searches[k]);
        page.ReadResult(command.writes, results[rowOf[k]]);
    }
}

// The page's commands for the batch program, the web page and the tests.
extern const CommandPage PageCommands;

// ---- Shared with the commands of the extended Erlang B page ---------------

// Message captions: the calculation that failed (TrafficCaption and
// LinesCaption are shared with the Erlang C page: pageops/page_messages.h).
constexpr const char* BlockingCaption = "呼損率計算エラー"_sjis;
constexpr const char* TargetBlockingCaption = "目標呼損率エラー"_sjis;

// The traffic or line count of TrafficInput or LinesInput on `page`, read
// with ParseNumber and held as a 32-bit float; nothing when it is above 1e18
// (an infinity included) or not a number, after the overflow message under
// `caption` and with the focus on the field.
std::optional<float> ReadTraffic(FieldPage& page, const char* caption);
std::optional<float> ReadLines(FieldPage& page, const char* caption);

// How much of a number text a range message shows.
enum class Shown { FirstSixCharacters, WholeText };

// NumberToText(value), cut as `shown` says (a shorter text stays whole).
std::string ShownNumber(double value, Shown shown);

// Reports a target blocking `fraction` outside the range with the message
// that names it in percent, and puts the focus on TargetBlockingInput.
void ReportTargetOutOfRange(FieldPage& page, double fraction, Shown shown);

// Writes a blocking fraction into BlockingOutput in percent.
void WriteBlocking(FieldPage& page, double fraction);

} // namespace erlangb
