// The three commands of the Erlang B page on any texts in its fields: the
// input is split at '\n' into the texts of the traffic, lines and target
// blocking fields and of the result field (which the user can type in too).
#include <cstddef>
#include <cstdint>

#include "erlangb/erlangb_commands.h"
#include "fuzz/page_fuzz.h"

using namespace erlangb;

namespace {

const std::vector<int> TypedFields = {TrafficInput, LinesInput, TargetBlockingInput,
                                      BlockingOutput};

const CommandCase Commands[] = {
    {"BlockingCommand",
     BlockingCommand,
     {BlockingOutput},
     TrafficInput,
     {BlockingCaption},
     {TrafficInput, LinesInput}},
    {"TrafficCommand",
     TrafficCommand,
     {TrafficInput, BlockingOutput},
     LinesInput,
     {TargetBlockingCaption, TrafficCaption},
     {TargetBlockingInput, LinesInput}},
    {"LinesCommand",
     LinesCommand,
     {LinesInput, BlockingOutput},
     TrafficInput,
     {TargetBlockingCaption, LinesCaption},
     {TargetBlockingInput, TrafficInput}},
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::vector<std::string> texts = SplitFieldTexts(data, size, TypedFields.size());
    for (const CommandCase& command : Commands)
        RunAndCheck(command, TypedFields, texts);
    return 0;
}
