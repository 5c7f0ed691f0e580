// How texts from the input show on a terminal: their width in columns, and
// their form inside a message.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// DisplayWidth: the columns that the UTF-8 text `text` takes on a terminal,
// by East Asian Width: two for wide and full-width characters (漢字,
// ＡＢ), one for the others (half-width katakana ｱ included), none for
// combining marks. A byte that is not UTF-8 counts one column.
std::size_t DisplayWidth(std::string_view text);

// The most characters of an input text that a message shows.
constexpr std::size_t MessageTextCharacters = 60;

// Quoted: `text` (UTF-8, or any bytes) as a message shows it: in single
// quotes, each control character and each byte that is not UTF-8 written as
// an escape (\n, \t, \x1B, \u0085), and cut after MessageTextCharacters
// characters with "…" and the full length.
std::string Quoted(std::string_view text);
