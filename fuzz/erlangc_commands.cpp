// The nine commands of the Erlang C page on any texts in its fields: the
// input is split at '\n' into the texts of the fourteen fields in slot order
// (the eight inputs, then the six outputs, which the user can type in too).
#include <cstddef>
#include <cstdint>

#include "erlangc/erlangc_commands.h"
#include "erlangc/erlangc_frame.h"
#include "fuzz/page_fuzz.h"
#include "text/sjis.h"

using namespace erlangc;

namespace {

const std::vector<int> Inputs = {TrafficInput,     LinesInput,     WaitProbabilityInput,
                                 HoldingTimeInput, MeanWaitInput,  QueueLengthInput,
                                 WaitLimitInput,   WaitExceedInput};
const std::vector<int> Outputs = {TrafficOutput,  LinesOutput,       WaitProbabilityOutput,
                                  MeanWaitOutput, QueueLengthOutput, WaitExceedOutput};

const std::string LinesCaption = "回線数計算エラー"_sjis;
const std::string TrafficCaption = "呼量計算エラー"_sjis;

const CommandCase Commands[] = {
    {"WaitProbabilityCommand",
     WaitProbabilityCommand,
     {WaitProbabilityOutput, QueueLengthOutput},
     TrafficInput,
     {"待ち確率計算エラー"_sjis},
     {TrafficInput, LinesInput}},
    {"MeanWaitCommand",
     MeanWaitCommand,
     {MeanWaitOutput, WaitProbabilityOutput, QueueLengthOutput},
     TrafficInput,
     {"平均待ち時間計算エラー"_sjis},
     {TrafficInput, LinesInput}},
    {"WaitExceedCommand",
     WaitExceedCommand,
     {WaitExceedOutput, MeanWaitOutput, WaitProbabilityOutput, QueueLengthOutput},
     TrafficInput,
     {"T秒以上待つ確率計算エラー"_sjis},
     {TrafficInput, LinesInput}},
    {"LinesForWaitProbabilityCommand",
     LinesForWaitProbabilityCommand,
     {LinesOutput, WaitProbabilityOutput, QueueLengthOutput},
     TrafficInput,
     {LinesCaption},
     {WaitProbabilityInput, TrafficInput}},
    {"TrafficForWaitProbabilityCommand",
     TrafficForWaitProbabilityCommand,
     {TrafficOutput, WaitProbabilityOutput, QueueLengthOutput},
     LinesInput,
     {TrafficCaption},
     {WaitProbabilityInput, LinesInput}},
    {"LinesForMeanWaitCommand",
     LinesForMeanWaitCommand,
     {LinesOutput, MeanWaitOutput, WaitProbabilityOutput, QueueLengthOutput},
     TrafficInput,
     {LinesCaption},
     {TrafficInput}},
    {"LinesForQueueLengthCommand",
     LinesForQueueLengthCommand,
     {LinesOutput, WaitProbabilityOutput, QueueLengthOutput},
     TrafficInput,
     {LinesCaption},
     {TrafficInput}},
    {"LinesForWaitExceedCommand",
     LinesForWaitExceedCommand,
     {LinesOutput, WaitExceedOutput, MeanWaitOutput, WaitProbabilityOutput, QueueLengthOutput},
     TrafficInput,
     {LinesCaption},
     {TrafficInput}},
};

// ClearAllCommand writes no result: after the outputs it empties every field
// and focuses the traffic, whatever the fields held.
void CheckClearAll(const std::vector<int>& fields, const std::vector<std::string>& texts)
{
    const CommandCase clear = {"ClearAllCommand", ClearAllCommand, {}, TrafficInput, {}, {}};
    RecordingPage page(fields);
    TypeFields(page, fields, texts);
    ClearAllCommand(page);
    Check(page.MessageBoxes().empty() && page.FocusedId() == TrafficInput,
          "a message box, or the focus not on the traffic", clear, page);
    for (int id : fields)
        Check(page.FieldText(id).empty(), "a field is not empty", clear, page);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::vector<int> fields = Inputs;
    fields.insert(fields.end(), Outputs.begin(), Outputs.end());
    std::vector<std::string> texts = SplitFieldTexts(data, size, fields.size());
    for (const CommandCase& command : Commands)
        RunAndCheck(command, fields, texts, Outputs);
    CheckClearAll(fields, texts);
    return 0;
}
