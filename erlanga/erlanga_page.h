// The page of the call-centre tab: the fields it shows, and the message
// handler that builds it and runs the batch program's Erlang A commands on
// it.
#pragma once

#include <windows.h>

#include "erlanga/erlanga_fields.h"
#include "pageops/field_table.h"

namespace erlanga {

// Fields of the page alone: the agents found, shown apart from the agents
// given, and the service level of the definition chosen in the list.
constexpr int AgentsOutput = 2040;
constexpr int ChosenSlOutput = 2041;

constexpr int ClearAllButton = 2100;
constexpr int ErlangAButton = 2101;
constexpr int AgentsButton = 2102;

namespace page {
// The batch program's field `id` as the page shows it, at place `cycle` of
// its Tab and Enter cycle (or NotListed).
constexpr PageField Shown(int id, int cycle = NotListed)
{
    PageField field = *FindPageField(Fields, id);
    field.cycle = cycle;
    return field;
}
} // namespace page

// clang-format off
// The page's fields: the inputs and targets in their cycle, which runs from
// the top of the page, then the outputs from the top.
inline constexpr PageField PageFields[] = {
    page::Shown(CallsInput, 0),
    page::Shown(IntervalInput, 1),
    page::Shown(TrafficInput, 2),
    page::Shown(HandlingTimeInput, 3),
    page::Shown(PatienceInput, 4),
    page::Shown(AgentsInput, 5),
    page::Shown(ThresholdInput, 6),
    page::Shown(SlTargetInput, 7),
    page::Shown(SlDefinitionInput, 8),
    page::Shown(AbandonMaxInput, 9),
    page::Shown(AsaMaxInput, 10),
    page::Shown(OccupancyMaxInput, 11),
    page::Shown(ShrinkageInput, 12),
    {AgentsOutput, "AgentsOutput", "agents", nullptr, "オペレーター数"_sjis, "", FieldRole::Output, NotListed},
    page::Shown(ScheduledOutput),
    page::Shown(WaitProbabilityOutput),
    page::Shown(AbandonProbabilityOutput),
    page::Shown(AnsweredWaitOutput),
    {ChosenSlOutput, "ChosenSlOutput", "sl", nullptr, "サービスレベル"_sjis, "%", FieldRole::Output, NotListed},
    page::Shown(OccupancyOutput),
    page::Shown(QueueOutput),
};
// clang-format on

// The message handler of the page window "TabWnd3": builds the controls on
// WM_INITDIALOG, with the definitions in the list and the first chosen; runs
// a button's command on its click (after clearing, the first definition is
// chosen again); destroys the page on WM_CLOSE, and leaves every other
// message to DefWindowProcA.
LRESULT CALLBACK ErlangAPageHandler(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

} // namespace erlanga
