// The captions and messages that the commands of more than one page show.
// A text that only one page shows stays with that page's commands.
#pragma once

// Captions: the calculation that failed.
constexpr const char* TrafficCaption = "呼量計算エラー";
constexpr const char* LinesCaption = "回線数計算エラー";

// A traffic or line count above the page's largest input, or one that is
// not a number.
constexpr const char* TrafficOverflowMessage = "呼量オーバーフロー";
constexpr const char* LinesOverflowMessage = "回線数オーバーフロー";
