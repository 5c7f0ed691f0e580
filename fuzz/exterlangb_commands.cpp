// The three commands of the extended Erlang B page on any texts in its
// fields: the input is split at '\n' into the texts of the traffic, lines,
// target blocking and recall rate fields and of the result field.
#include <cstddef>
#include <cstdint>

#include "exterlangb/exterlangb_commands.h"
#include "fuzz/page_fuzz.h"
#include "text/sjis.h"

using namespace erlangb;
using namespace exterlangb;

namespace {

const std::vector<int> TypedFields = {TrafficInput, LinesInput, TargetBlockingInput,
                                      RecallRateInput, BlockingOutput};

const std::string RecallRateCaption = "再呼率エラー"_sjis;

const CommandCase Commands[] = {
    {"ExtendedBlockingCommand",
     ExtendedBlockingCommand,
     {BlockingOutput},
     TrafficInput,
     {BlockingCaption, RecallRateCaption},
     {TrafficInput, LinesInput, RecallRateInput}},
    {"ExtendedTrafficCommand",
     ExtendedTrafficCommand,
     {TrafficInput, BlockingOutput},
     LinesInput,
     {TargetBlockingCaption, TrafficCaption, RecallRateCaption},
     {TargetBlockingInput, LinesInput, RecallRateInput}},
    {"ExtendedLinesCommand",
     ExtendedLinesCommand,
     {LinesInput, BlockingOutput},
     TrafficInput,
     {TargetBlockingCaption, LinesCaption, RecallRateCaption},
     {TargetBlockingInput, TrafficInput, RecallRateInput}},
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::vector<std::string> texts = SplitFieldTexts(data, size, TypedFields.size());
    for (const CommandCase& command : Commands)
        RunAndCheck(command, TypedFields, texts);
    return 0;
}
