// The commands of the Erlang C page, run by its buttons. Each works on the
// fields of ErlangCPage through the frame of erlangc_frame.h: it empties the
// six outputs, reads and checks its inputs, reports the first failed check
// in a message box and the focus, or writes its results and sets the focus.
#pragma once

namespace erlangc {

// Empties all fourteen fields; focus on the traffic.
void ClearAllCommand();

// From a given traffic a and lines n.
void WaitProbabilityCommand(); // P(>0) and Lq
void MeanWaitCommand();        // Wq, P(>0) and Lq, for a holding time h
void WaitExceedCommand();      // P(>T), Wq, P(>0) and Lq, for h and T

// Sizing for a target: the lines n (or the traffic a) found, then the
// measures at the point found.
void LinesForWaitProbabilityCommand();   // n for a target P(>0)
void TrafficForWaitProbabilityCommand(); // a for a target P(>0) with n lines
void LinesForMeanWaitCommand();          // n for a target Wq
void LinesForQueueLengthCommand();       // n for a target Lq
void LinesForWaitExceedCommand();        // n for a target P(>T)

} // namespace erlangc
