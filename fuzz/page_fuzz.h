// What the page fuzz targets share: turning a fuzz input into field texts,
// running a command on an in-memory page holding them, and checking that the
// command ended in one of its two ways: its results written and the focus
// set, or exactly one message box and the focus on a field at fault.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "pageops/recording_page.h"

// The input split at each '\n': the i-th piece is the text of the i-th field,
// a missing piece the empty text. Any other byte may stand in a text.
std::vector<std::string> SplitFieldTexts(const std::uint8_t* data, std::size_t size,
                                         std::size_t count);

// One command of a page and what it may do.
struct CommandCase {
    const char* name;
    void (*run)(FieldPage& page);
    // The fields the command writes on success, in order, each last with a
    // result text, and the field it then focuses.
    std::vector<int> outputs;
    int focus;
    // The captions its message boxes may have, and the fields that may get
    // the focus after one.
    std::vector<std::string> captions;
    std::vector<int> faultFields;
    // The longest result text: NumberToText's 22 characters on the pages,
    // 24 for the shortest texts that read back (-1.2345678901234567e-308).
    std::size_t longestResult = 22;
};

// Types `texts` into `fields` of `page`, in that order.
void TypeFields(MemoryPage& page, const std::vector<int>& fields,
                const std::vector<std::string>& texts);

// Builds a page with `fields` typed with `texts` (in that order), runs
// the command on it and checks its events. The first `cleared` events must empty those fields (the
// Erlang C commands empty their outputs before anything else). Aborts with
// the log on a failed check.
// `checkResults`, when given, looks further at the results of a command
// that computed.
void RunAndCheck(const CommandCase& command, const std::vector<int>& fields,
                 const std::vector<std::string>& texts, const std::vector<int>& cleared = {},
                 void (*checkResults)(const CommandCase&, const RecordingPage&) = nullptr);

// Aborts with `what` and the page's event log unless `ok`.
void Check(bool ok, const char* what, const CommandCase& command, const RecordingPage& page);
