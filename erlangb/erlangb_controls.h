// What the Erlang B page and the extended Erlang B page share beyond the
// page kit: the identifiers of their notes and labels, which no command
// reads (the fields are in erlangb/erlangb_fields.h, the buttons in
// erlangb/erlangb_commands.h), and the window styles of their controls.
#pragma once

#include <windows.h>

namespace erlangb {
constexpr int UsageNote = 1000;
constexpr int RangeNote = 1001;
constexpr int TargetBlockingLabel = 1005;
constexpr int BlockingLabel = 1007;
constexpr int LinesLabel = 1010;
constexpr int TrafficLabel = 1012;

constexpr DWORD NoteStyle = WS_CHILD | WS_VISIBLE | SS_LEFT;
constexpr DWORD LabelStyle = WS_CHILD | WS_VISIBLE | SS_RIGHT;
constexpr DWORD ButtonStyle = WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON;
constexpr DWORD FieldStyle = WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL | ES_RIGHT;
// Without automatic scrolling the text cannot grow past the field's width.
constexpr DWORD FixedWidthFieldStyle = WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_RIGHT;

} // namespace erlangb
