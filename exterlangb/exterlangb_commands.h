// The commands of the extended Erlang B page: the blocking, the lines and
// the traffic of the Erlang B page, each with the recall rate of the
// blocked calls. The page shares its control identifiers, messages and
// captions with the Erlang B page (erlangb_fields.h, erlangb_commands.h).
#pragma once

#include <optional>

#include "erlangb/erlangb_commands.h"
#include "exterlangb/exterlangb_fields.h"
#include "exterlangb/exterlangb_lanes.h"
#include "pageops/command_rows.h"
#include "pageops/field_page.h"

namespace exterlangb {

// BlockingButton: traffic, lines and recall rate give the blocking.
void ExtendedBlockingCommand(FieldPage& page);
// LinesFromTrafficButton: target blocking, traffic and recall rate give the
// lines.
void ExtendedLinesCommand(FieldPage& page);
// TrafficFromLinesButton: target blocking, lines and recall rate give the
// traffic.
void ExtendedTrafficCommand(FieldPage& page);

// The steps of the commands, as those of the Erlang B page
// (erlangb_commands.h).
struct ExtendedBlockingCommandSteps {
    using Search = ExtendedBlockingSearch;
    static std::optional<Search> Read(FieldPage& page);
    static void Write(FieldPage& page, const Search& search);
};

struct ExtendedLinesCommandSteps {
    using Search = ExtendedLinesSearch;
    static std::optional<Search> Read(FieldPage& page);
    static void Write(FieldPage& page, const Search& search);
};

struct ExtendedTrafficCommandSteps {
    using Search = ExtendedTrafficSearch;
    static std::optional<Search> Read(FieldPage& page);
    static void Write(FieldPage& page, const Search& search);
};

// The page's commands for the batch program, the web page and the tests.
extern const CommandPage PageCommands;

} // namespace exterlangb
