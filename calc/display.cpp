#include "calc/display.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <iterator>

namespace {

struct CodeRange {
    char32_t first;
    char32_t last;
};

#include "calc/east_asian_width.inc"

template <std::size_t Size>
bool InRanges(const CodeRange (&ranges)[Size], char32_t c)
{
    auto it = std::upper_bound(std::begin(ranges), std::end(ranges), c,
                               [](char32_t v, const CodeRange& r) { return v < r.first; });
    return it != std::begin(ranges) && c <= std::prev(it)->last;
}

// The character at `at` and its length in bytes; a length of 0 for a byte
// that starts no well-formed UTF-8 sequence.
struct Decoded {
    char32_t character;
    std::size_t length;
};

Decoded DecodeAt(std::string_view text, std::size_t at)
{
    const auto lead = static_cast<unsigned char>(text[at]);
    if (lead < 0x80)
        return {lead, 1};
    std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 0;
    if (length == 0 || lead > 0xF4 || at + length > text.size())
        return {0, 0};
    char32_t c = lead & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[at + i]);
        if ((next & 0xC0) != 0x80)
            return {0, 0};
        c = (c << 6) | (next & 0x3Fu);
    }
    // Overlong forms, surrogates and code points past U+10FFFF.
    const char32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (c < smallest[length] || (c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF)
        return {0, 0};
    return {c, length};
}

bool IsControl(char32_t c)
{
    return c < 0x20 || c == 0x7F || (c >= 0x80 && c < 0xA0) || c == 0x2028 || c == 0x2029;
}

std::string Escape(char32_t c)
{
    switch (c) {
    case '\n': return "\\n";
    case '\r': return "\\r";
    case '\t': return "\\t";
    }
    char text[12];
    if (c < 0x80)
        std::snprintf(text, sizeof text, "\\x%02X", static_cast<unsigned>(c));
    else
        std::snprintf(text, sizeof text, "\\u%04X", static_cast<unsigned>(c));
    return text;
}

} // namespace

std::size_t DisplayWidth(std::string_view text)
{
    std::size_t width = 0;
    for (std::size_t at = 0; at < text.size();) {
        Decoded d = DecodeAt(text, at);
        if (d.length == 0) {
            ++width;
            ++at;
            continue;
        }
        at += d.length;
        if (InRanges(ZeroWidthRanges, d.character))
            continue;
        width += InRanges(WideRanges, d.character) ? 2 : 1;
    }
    return width;
}

std::string Quoted(std::string_view text)
{
    std::string out = "'";
    std::size_t characters = 0;
    std::size_t at = 0;
    for (; at < text.size() && characters < MessageTextCharacters; ++characters) {
        Decoded d = DecodeAt(text, at);
        if (d.length == 0) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02X",
                          static_cast<unsigned>(static_cast<unsigned char>(text[at])));
            out += escaped;
            ++at;
            continue;
        }
        if (IsControl(d.character) || d.character == '\\')
            out += d.character == '\\' ? "\\\\" : Escape(d.character);
        else
            out.append(text.substr(at, d.length));
        at += d.length;
    }
    out += "'";
    if (at < text.size()) {
        std::size_t total = characters;
        for (; at < text.size(); ++total) {
            Decoded d = DecodeAt(text, at);
            at += d.length == 0 ? 1 : d.length;
        }
        out.insert(out.size() - 1, "\xE2\x80\xA6"); // …
        out += " (" + std::to_string(total) + " characters)";
    }
    return out;
}
