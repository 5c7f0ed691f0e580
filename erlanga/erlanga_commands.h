// The call-centre commands of the batch program, on Erlang A (erlanga.h):
// the measures of a group of agents, and the fewest agents that meet the
// targets. Like the page commands they read their fields, show the first
// fault in a message box and put the focus on the field at fault, or write
// their results; they have no window of their own.
//
// Every field is read strictly (pageops/strict_fields.h); probabilities,
// targets, occupancy and shrinkage are in percent, times in seconds; an
// empty field is not given. Results are written as the shortest text that
// reads back as the same double, counts in all their digits.
#pragma once

#include <string>

#include "erlanga/erlanga_fields.h"
#include "pageops/command_rows.h"
#include "pageops/field_page.h"
#include "text/sjis.h"

namespace erlanga {

// The load from calls in an interval (3600 s unless given) or as traffic,
// the handling time, the patience ("inf": nobody hangs up), the agents and
// the threshold (20 s unless given) give every measure.
void ErlangACommand(FieldPage& page);

// The same load, patience and threshold, and one or more targets, give the
// fewest agents that meet them all, the agents to schedule after the
// shrinkage (0 % unless given), and every measure at the fewest agents.
void ErlangAAgentsCommand(FieldPage& page);

// The values that input field `id` takes, as the range messages give them
// ("(0超～100未満)"), or the names of the service levels for
// sl_definition; empty for another field.
std::string AcceptedValues(int id);

// The captions of their message boxes.
constexpr const char* ErlangACaption = "アーランA計算エラー"_sjis;
constexpr const char* AgentsCaption = "オペレーター数計算エラー"_sjis;

// The page's commands for the batch program, the web page and the tests.
extern const CommandPage PageCommands;

} // namespace erlanga
