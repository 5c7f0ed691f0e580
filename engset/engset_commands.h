// The Engset commands of the batch program (engset.h): the congestions of
// a group of lines that a finite number of sources share, and the fewest
// lines for a target call congestion. Like the page commands they read
// their fields, show the first fault in a message box and put the focus on
// the field at fault, or write their results; they have no window of their own.
//
// Every field is read strictly (pageops/strict_fields.h); congestions and
// the target are in percent, traffic in erlangs; β or α is given, not both.
// Results are written as the shortest text that reads back as the same
// double, the count of lines in all its digits.
#pragma once

#include "engset/engset_fields.h"
#include "pageops/command_rows.h"
#include "pageops/field_page.h"
#include "text/sjis.h"

namespace engset {

// Sources, lines and β or α give the time, call and traffic congestion and
// the carried traffic.
void EngsetCommand(FieldPage& page);

// Sources, β or α and a target call congestion give the fewest lines that
// meet it, and the congestions on them.
void EngsetLinesCommand(FieldPage& page);

constexpr const char* EngsetCaption = "エングセット計算エラー"_sjis;

// The page's commands for the batch program, the web page and the tests.
extern const CommandPage PageCommands;

} // namespace engset
