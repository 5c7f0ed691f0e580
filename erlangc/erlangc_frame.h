// The frame that every command of the Erlang C page works in: its fields'
// texts, read first, and the writing and error reporting on its page.
#pragma once

#include <array>
#include <cmath>
#include <cstddef>
#include <string>

#include "erlangc/erlangc_fields.h"
#include "pageops/field_page.h"

namespace erlangc {

// The largest traffic a and line count n that the commands accept.
constexpr double ErlangCInputLimit = 500000000;

// Whether a traffic or line count is refused with its overflow message:
// above ErlangCInputLimit, or not a number (such as "0e400", 0 times 10^400),
// which no comparison would stop and which would make a search answer
// nonsense.
inline bool OverInputLimit(double value)
{
    return value > ErlangCInputLimit || std::isnan(value);
}

// The buttons of the page and the commands they run (the fields are in
// erlangc_fields.h).
constexpr int ClearAllButton = 1048;                  // ClearAllCommand
constexpr int WaitProbabilityButton = 1008;           // WaitProbabilityCommand
constexpr int LinesForWaitProbabilityButton = 1003;   // LinesForWaitProbabilityCommand
constexpr int TrafficForWaitProbabilityButton = 1002; // TrafficForWaitProbabilityCommand
constexpr int MeanWaitButton = 1035;                  // MeanWaitCommand
constexpr int LinesForMeanWaitButton = 1036;          // LinesForMeanWaitCommand
constexpr int LinesForQueueLengthButton = 1037;       // LinesForQueueLengthCommand
constexpr int WaitExceedButton = 1038;                // WaitExceedCommand
constexpr int LinesForWaitExceedButton = 1039;        // LinesForWaitExceedCommand

// The fields in slot order, the rows of the field table: the inputs, then
// the outputs from FirstOutputSlot on.
constexpr std::size_t FieldSlotCount = std::size(Fields);
constexpr std::size_t FirstOutputSlot = FirstOutputIndex(Fields);

// The frame of one command on `page`: made first (PrepareFields), it reads
// each field's whole text in slot order, then empties the six outputs in
// slot order. After an error they therefore stay empty, and a command
// leaves empty every output it does not write.
class Frame {
public:
    explicit Frame(FieldPage& page);
    Frame(const Frame&) = delete;
    Frame& operator=(const Frame&) = delete;

    // The text of field `id` as the frame read it, or as last written.
    const std::string& FieldText(int id) const;

    // Sets the text of field `id`.
    void WriteField(int id, const std::string& text);

    // Reports a failed check: keeps `text` as the message text, shows it
    // in a box of the page with one OK button, then gives the focus to
    // field `focusId`.
    void ReportError(const std::string& text, const char* caption, int focusId);

    // Gives the focus to field `id`.
    void Focus(int id) { page_.Focus(id); }

private:
    FieldPage& page_;
    std::array<std::string, FieldSlotCount> texts_; // in slot order
    std::string messageText_;                       // the text of the box shown
};

} // namespace erlangc
