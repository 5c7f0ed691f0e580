#include "calc/calc_commands.h"

#include <cctype>

#include "erlangb/erlangb_commands.h"
#include "erlangc/erlangc_commands.h"
#include "erlangc/erlangc_frame.h"
#include "exterlangb/exterlangb_commands.h"

namespace {

namespace b = erlangb;
namespace c = erlangc;

// clang-format off
constexpr CalcField ErlangBFields[] = {
    {b::TrafficInput, "TrafficInput", "a", nullptr, "traffic a (erl)"},
    {b::LinesInput, "LinesInput", "n", nullptr, "lines n"},
    {b::TargetBlockingInput, "TargetBlockingInput", "Bt", nullptr, "target blocking (%)"},
    {b::BlockingOutput, "BlockingOutput", "B", nullptr, "blocking B (%)"},
};

constexpr CalcField ExtendedErlangBFields[] = {
    {b::TrafficInput, "TrafficInput", "a", nullptr, "traffic a (erl)"},
    {b::LinesInput, "LinesInput", "n", nullptr, "lines n"},
    {b::TargetBlockingInput, "TargetBlockingInput", "Bt", nullptr, "target blocking (%)"},
    {exterlangb::RecallRateInput, "RecallRateInput", "r", nullptr, "recall rate r (%)"},
    {b::BlockingOutput, "BlockingOutput", "B", nullptr, "blocking B (%)"},
};

// The input group by the page's symbols, the output group with "_out".
constexpr CalcField ErlangCFields[] = {
    {c::TrafficInput, "TrafficInput", "a", nullptr, "traffic a (erl)"},
    {c::LinesInput, "LinesInput", "n", nullptr, "lines n"},
    {c::WaitProbabilityInput, "WaitProbabilityInput", "P(>0)", "P0", "target P(>0) (%)"},
    {c::HoldingTimeInput, "HoldingTimeInput", "h", nullptr, "mean holding time h (s)"},
    {c::MeanWaitInput, "MeanWaitInput", "Wq", nullptr, "target Wq (s)"},
    {c::QueueLengthInput, "QueueLengthInput", "Lq", nullptr, "target Lq"},
    {c::WaitLimitInput, "WaitLimitInput", "T", nullptr, "waiting-time limit T (s)"},
    {c::WaitExceedInput, "WaitExceedInput", "P(>T)", "PT", "target P(>T) (%)"},
    {c::TrafficOutput, "TrafficOutput", "a_out", nullptr, "traffic a (erl)"},
    {c::LinesOutput, "LinesOutput", "n_out", nullptr, "lines n"},
    {c::WaitProbabilityOutput, "WaitProbabilityOutput", "P(>0)_out", "P0_out", "probability of waiting P(>0) (%)"},
    {c::MeanWaitOutput, "MeanWaitOutput", "Wq_out", nullptr, "mean wait Wq (s)"},
    {c::QueueLengthOutput, "QueueLengthOutput", "Lq_out", nullptr, "mean queue length Lq"},
    {c::WaitExceedOutput, "WaitExceedOutput", "P(>T)_out", "PT_out", "P(>T) (%)"},
};

// clang-format on

constexpr int BlockingWrites[] = {b::BlockingOutput};
constexpr int TrafficWrites[] = {b::TrafficInput, b::BlockingOutput};
constexpr int LinesWrites[] = {b::LinesInput, b::BlockingOutput};
constexpr int WaitProbabilityWrites[] = {c::WaitProbabilityOutput, c::QueueLengthOutput};
constexpr int MeanWaitWrites[] = {c::MeanWaitOutput, c::WaitProbabilityOutput,
                                  c::QueueLengthOutput};
constexpr int WaitExceedWrites[] = {c::WaitExceedOutput, c::MeanWaitOutput,
                                    c::WaitProbabilityOutput, c::QueueLengthOutput};
constexpr int LinesForWaitProbabilityWrites[] = {c::LinesOutput, c::WaitProbabilityOutput,
                                                 c::QueueLengthOutput};
constexpr int TrafficForWaitProbabilityWrites[] = {c::TrafficOutput, c::WaitProbabilityOutput,
                                                   c::QueueLengthOutput};
constexpr int LinesForMeanWaitWrites[] = {c::LinesOutput, c::MeanWaitOutput,
                                          c::WaitProbabilityOutput, c::QueueLengthOutput};
constexpr int LinesForQueueLengthWrites[] = {c::LinesOutput, c::WaitProbabilityOutput,
                                             c::QueueLengthOutput};
constexpr int LinesForWaitExceedWrites[] = {c::LinesOutput, c::WaitExceedOutput, c::MeanWaitOutput,
                                            c::WaitProbabilityOutput, c::QueueLengthOutput};

constexpr CalcPage B = CalcPage::ErlangB;
constexpr CalcPage X = CalcPage::ExtendedErlangB;
constexpr CalcPage C = CalcPage::ErlangC;

// clang-format off
const CalcCommand Commands[] = {
    {"BlockingCommand", "erlangb", B, BlockingCommand, BlockingWrites, "B from a, n"},
    {"LinesCommand", "erlangb-lines", B, LinesCommand, LinesWrites, "n from a, Bt"},
    {"TrafficCommand", "erlangb-traffic", B, TrafficCommand, TrafficWrites, "a from n, Bt"},
    {"ExtendedBlockingCommand", "exterlangb", X, ExtendedBlockingCommand, BlockingWrites, "B from a, n, r"},
    {"ExtendedLinesCommand", "exterlangb-lines", X, ExtendedLinesCommand, LinesWrites, "n from a, Bt, r"},
    {"ExtendedTrafficCommand", "exterlangb-traffic", X, ExtendedTrafficCommand, TrafficWrites, "a from n, Bt, r"},
    {"WaitProbabilityCommand", "erlangc", C, WaitProbabilityCommand, WaitProbabilityWrites, "P(>0), Lq from a, n"},
    {"MeanWaitCommand", "erlangc-wq", C, MeanWaitCommand, MeanWaitWrites, "Wq, P(>0), Lq from a, n, h"},
    {"WaitExceedCommand", "erlangc-pt", C, WaitExceedCommand, WaitExceedWrites, "P(>T), Wq, P(>0), Lq from a, n, h, T"},
    {"LinesForWaitProbabilityCommand", "erlangc-lines", C, LinesForWaitProbabilityCommand, LinesForWaitProbabilityWrites, "n for a target P(>0), from a"},
    {"TrafficForWaitProbabilityCommand", "erlangc-traffic", C, TrafficForWaitProbabilityCommand, TrafficForWaitProbabilityWrites, "a for a target P(>0), from n"},
    {"LinesForMeanWaitCommand", "erlangc-lines-wq", C, LinesForMeanWaitCommand, LinesForMeanWaitWrites, "n for a target Wq, from a, h"},
    {"LinesForQueueLengthCommand", "erlangc-lines-lq", C, LinesForQueueLengthCommand, LinesForQueueLengthWrites, "n for a target Lq, from a"},
    {"LinesForWaitExceedCommand", "erlangc-lines-pt", C, LinesForWaitExceedCommand, LinesForWaitExceedWrites, "n for a target P(>T), from a, h, T"},
};
// clang-format on

bool SameName(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

} // namespace

std::span<const CalcCommand> CalcCommands()
{
    return Commands;
}

std::span<const CalcField> PageFields(CalcPage page)
{
    switch (page) {
    case CalcPage::ErlangB: return ErlangBFields;
    case CalcPage::ExtendedErlangB: return ExtendedErlangBFields;
    case CalcPage::ErlangC: return ErlangCFields;
    }
    return {};
}

const CalcCommand* FindCommand(std::string_view name)
{
    constexpr std::string_view Suffix = "Command";
    for (const CalcCommand& command : Commands) {
        std::string_view full = command.name;
        std::string_view stem = full.substr(0, full.size() - Suffix.size());
        if (SameName(name, full) || SameName(name, stem) || SameName(name, command.shortName))
            return &command;
    }
    return nullptr;
}

const CalcField* FindField(CalcPage page, std::string_view name, bool& isShort)
{
    for (const CalcField& field : PageFields(page)) {
        if (SameName(name, field.control)) {
            isShort = false;
            return &field;
        }
        if (SameName(name, field.symbol) ||
            (field.plainSymbol != nullptr && SameName(name, field.plainSymbol))) {
            isShort = true;
            return &field;
        }
    }
    return nullptr;
}

const CalcField& FieldOf(CalcPage page, int id)
{
    for (const CalcField& field : PageFields(page))
        if (field.id == id)
            return field;
    return PageFields(page).front(); // not reached: the tables name every field written
}

std::string FieldName(const CalcField& field, NameStyle style)
{
    return style == NameStyle::Short ? field.symbol : field.control;
}
