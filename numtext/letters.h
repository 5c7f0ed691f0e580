// Texts compared without regard to the case of ASCII letters, whatever the
// locale: the names of commands, fields, encodings and service levels, and
// "inf".
#pragma once

#include <cstddef>
#include <string_view>

// SameLetters: whether `a` and `b` are the same but for the case of ASCII
// letters.
constexpr bool SameLetters(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    for (std::size_t i = 0; i < a.size(); ++i)
        if (lower(a[i]) != lower(b[i]))
            return false;
    return true;
}
