// The frame that every command of the Erlang C page works in: the page and
// its fields, the first step PrepareFields, and the reading, writing and
// error reporting through the page operations.
#pragma once

#include <array>
#include <string>

#include "pageops/page_ops.h"
#include "pageops/page_state.h"

// The largest traffic a and line count n that the commands accept.
constexpr double ErlangCInputLimit = 500000000;

// The identifiers of the page's fields and buttons. They live in a
// namespace of their own: the Erlang B pages give the same names
// (TrafficInput, LinesInput) to fields of their own.
namespace erlangc {

// The edit fields of the page.
constexpr int TrafficInput = 1011;
constexpr int LinesInput = 1009;
constexpr int WaitProbabilityInput = 1019;
constexpr int HoldingTimeInput = 1006;
constexpr int MeanWaitInput = 1004;
constexpr int QueueLengthInput = 1014;
constexpr int WaitLimitInput = 1020;
constexpr int WaitExceedInput = 1021;
constexpr int TrafficOutput = 1028;
constexpr int LinesOutput = 1029;
constexpr int WaitProbabilityOutput = 1030;
constexpr int MeanWaitOutput = 1034;
constexpr int QueueLengthOutput = 1031;
constexpr int WaitExceedOutput = 1032;

// The buttons of the page and the commands they run.
constexpr int ClearAllButton = 1048;                  // ClearAllCommand
constexpr int WaitProbabilityButton = 1008;           // WaitProbabilityCommand
constexpr int LinesForWaitProbabilityButton = 1003;   // LinesForWaitProbabilityCommand
constexpr int TrafficForWaitProbabilityButton = 1002; // TrafficForWaitProbabilityCommand
constexpr int MeanWaitButton = 1035;                  // MeanWaitCommand
constexpr int LinesForMeanWaitButton = 1036;          // LinesForMeanWaitCommand
constexpr int LinesForQueueLengthButton = 1037;       // LinesForQueueLengthCommand
constexpr int WaitExceedButton = 1038;                // WaitExceedCommand
constexpr int LinesForWaitExceedButton = 1039;        // LinesForWaitExceedCommand

} // namespace erlangc

// One edit field: its identifier, its window as the current command found
// it, and its text (as read, or as last written).
struct FieldSlot {
    int id;
    HWND window;
    std::string text;
};

constexpr int FirstOutputSlot = 8;

// What the frame keeps from one command to the next.
struct ErlangCFrameState {
    HWND page = nullptr;
    // The fourteen fields in slot order: the eight inputs, then the six
    // outputs from FirstOutputSlot on.
    std::array<FieldSlot, 14> fieldSlots = {{
        {erlangc::TrafficInput, nullptr, {}},
        {erlangc::LinesInput, nullptr, {}},
        {erlangc::WaitProbabilityInput, nullptr, {}},
        {erlangc::HoldingTimeInput, nullptr, {}},
        {erlangc::MeanWaitInput, nullptr, {}},
        {erlangc::QueueLengthInput, nullptr, {}},
        {erlangc::WaitLimitInput, nullptr, {}},
        {erlangc::WaitExceedInput, nullptr, {}},
        {erlangc::TrafficOutput, nullptr, {}},
        {erlangc::LinesOutput, nullptr, {}},
        {erlangc::WaitProbabilityOutput, nullptr, {}},
        {erlangc::MeanWaitOutput, nullptr, {}},
        {erlangc::QueueLengthOutput, nullptr, {}},
        {erlangc::WaitExceedOutput, nullptr, {}},
    }};
    std::string messageText;
};

// The page window: the commands look their fields up in it, and it owns
// their message boxes. The page handler sets it when the page is built.
inline HWND& ErlangCPage()
{
    return PageState<ErlangCFrameState>::Get().page;
}

// The fields in slot order.
inline std::array<FieldSlot, 14>& FieldSlots()
{
    return PageState<ErlangCFrameState>::Get().fieldSlots;
}

// The text of the message box shown last.
inline std::string& MessageText()
{
    return PageState<ErlangCFrameState>::Get().messageText;
}

// The texts of FieldSlots and MessageText outlive the page, which is built
// anew each time its tab is selected: the shell creates them empty at
// start-up and releases them at the end.
void CreateErlangCFieldTexts();
void ReleaseErlangCFieldTexts();

// The first step of every command: finds each field's window in
// ErlangCPage, reads each field's whole text, then empties the six outputs
// in slot order. After an error they therefore stay empty, and a command
// leaves empty every output it does not write.
void PrepareFields();

// The text of field `id` as PrepareFields read it.
const std::string& FieldText(int id);

// Sets the text of field `id`.
void WriteField(int id, const std::string& text);

// Reports a failed check: keeps `text` as MessageText, shows it in a box
// owned by ErlangCPage with one OK button, then gives the focus to field
// `focusId`.
void ReportError(const std::string& text, const char* caption, int focusId);
