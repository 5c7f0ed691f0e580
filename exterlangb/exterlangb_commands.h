// The commands of the extended Erlang B page: the blocking, the lines and
// the traffic of the Erlang B page, each with the recall rate of the
// blocked calls. The page shares its control identifiers, messages and
// captions with the Erlang B page (erlangb_fields.h, erlangb_commands.h).
#pragma once

#include <optional>

#include "erlangb/erlangb_commands.h"
#include "exterlangb/exterlangb_fields.h"
#include "exterlangb/exterlangb_lanes.h"
#include "pageops/page_ops.h"
#include "pageops/page_state.h"

namespace exterlangb {

// The extended Erlang B page window; its handler stores it when the page is
// created.
struct ExtendedErlangBPageWindow {
    HWND window = nullptr;
};
inline HWND& ExtendedErlangBPage()
{
    return PageState<ExtendedErlangBPageWindow>::Get().window;
}

// BlockingButton: traffic, lines and recall rate give the blocking.
void ExtendedBlockingCommand();
// LinesFromTrafficButton: target blocking, traffic and recall rate give the
// lines.
void ExtendedLinesCommand();
// TrafficFromLinesButton: target blocking, lines and recall rate give the
// traffic.
void ExtendedTrafficCommand();

// The steps of the commands, as those of the Erlang B page
// (erlangb_commands.h).
struct ExtendedBlockingCommandSteps {
    using Search = ExtendedBlockingSearch;
    static std::optional<Search> Read(HWND page);
    static void Write(HWND page, const Search& search);
};

struct ExtendedLinesCommandSteps {
    using Search = ExtendedLinesSearch;
    static std::optional<Search> Read(HWND page);
    static void Write(HWND page, const Search& search);
};

struct ExtendedTrafficCommandSteps {
    using Search = ExtendedTrafficSearch;
    static std::optional<Search> Read(HWND page);
    static void Write(HWND page, const Search& search);
};

} // namespace exterlangb
