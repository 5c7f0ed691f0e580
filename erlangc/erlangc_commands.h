// The commands of the Erlang C page, run by its buttons. Each works on the
// fields of its page through the frame of erlangc_frame.h: it empties the
// six outputs, reads and checks its inputs, reports the first failed check
// in a message box and the focus, or writes its results and sets the focus.
#pragma once

#include "erlangc/erlangc_fields.h"
#include "pageops/command_rows.h"
#include "pageops/field_page.h"

namespace erlangc {

// Empties all fourteen fields; focus on the traffic.
void ClearAllCommand(FieldPage& page);

// From a given traffic a and lines n.
void WaitProbabilityCommand(FieldPage& page); // P(>0) and Lq
void MeanWaitCommand(FieldPage& page);        // Wq, P(>0) and Lq, for a holding time h
void WaitExceedCommand(FieldPage& page);      // P(>T), Wq, P(>0) and Lq, for h and T

// Sizing for a target: the lines n (or the traffic a) found, then the
// measures at the point found.
void LinesForWaitProbabilityCommand(FieldPage& page);   // n for a target P(>0)
void TrafficForWaitProbabilityCommand(FieldPage& page); // a for a target P(>0) with n lines
void LinesForMeanWaitCommand(FieldPage& page);          // n for a target Wq
void LinesForQueueLengthCommand(FieldPage& page);       // n for a target Lq
void LinesForWaitExceedCommand(FieldPage& page);        // n for a target P(>T)

// The page's commands for the batch program, the web page and the tests.
extern const CommandPage PageCommands;

} // namespace erlangc
