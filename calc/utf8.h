// UTF-8 a character at a time, as the conversions, the terminal widths and
// the chart read and write it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

struct Utf8Character {
    char32_t character = 0;
    std::size_t length = 0; // in bytes; 0 for a malformed sequence
};

// DecodeUtf8: the character of the sequence at `offset` of `text`. A
// malformed one (a stray or missing continuation byte, an overlong form, a
// surrogate, beyond U+10FFFF, cut off by the end) has length 0.
Utf8Character DecodeUtf8(std::string_view text, std::size_t offset);

// AppendUtf8: the UTF-8 bytes of `character` (at most U+10FFFF) after `out`.
void AppendUtf8(std::string& out, char32_t character);
