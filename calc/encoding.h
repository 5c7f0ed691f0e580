// The encodings of the batch program's files and pipes, and the texts
// between them and the page, which holds Shift-JIS.
#pragma once

#include <optional>
#include <string>
#include <string_view>

enum class Encoding {
    Utf8,         // UTF-8; a byte-order mark at the start of a CSV is skipped
    Utf8WithMark, // the same, and a CSV written starts with the mark (for Excel)
    Cp932,        // Shift-JIS as Windows writes it (code page 932)
};

// The encoding of --encoding NAME, in any case: utf-8 (utf8), utf-8-bom
// (utf8-bom), cp932 (shift_jis, sjis); nothing for another name.
std::optional<Encoding> EncodingNamed(std::string_view name);

bool IsUtf8(Encoding encoding);

// A text in `encoding` as the page holds it; nothing when it does not
// convert, with what is wrong in `fault` ("the text is not valid UTF-8
// (byte 3 of the field)…", `where` naming the text: "the field").
std::optional<std::string> PageText(std::string_view text, Encoding encoding,
                                    std::string_view where, std::string& fault);

// A page text (Shift-JIS, which the commands always write whole) in
// `encoding`.
std::string FromPage(std::string_view text, Encoding encoding);
std::string FromPage(std::string&& text, Encoding encoding);

// Whether `text` is well-formed in `encoding`, whatever its characters;
// when it is not, what is wrong in `fault` (as for PageText).
bool WellFormed(std::string_view text, Encoding encoding, std::string_view where,
                std::string& fault);

// A text of the input in `from`, written in `to`; nothing when it does not
// convert (`fault` as for PageText).
std::optional<std::string> Recoded(std::string_view text, Encoding from, Encoding to,
                                   std::string_view where, std::string& fault);

// Recoded in place: `text` from `from` into `to`; false when it does not
// convert (`fault` as for PageText), leaving `text` as it was.
bool RecodeInPlace(std::string& text, Encoding from, Encoding to, std::string_view where,
                   std::string& fault);

// A UTF-8 text of the program (a field name, a value typed on the command
// line) in `encoding`; a character with no Shift-JIS form becomes '?'.
std::string FromUtf8(std::string_view text, Encoding encoding);
