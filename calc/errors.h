// The two kinds of failure that end a run with status 2, and the one place
// that says where in a file a fault lies.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// The command line is wrong: the message is followed by a hint to --help.
struct UsageError {
    std::string message;
};

// The input is malformed, or a file or stream cannot be read or written:
// the message says where and why.
struct InputError {
    std::string message;
};

// "SOURCE:LINE:COLUMN: MESSAGE", or "SOURCE:LINE: MESSAGE" for a whole line
// (column 0).
inline std::string AtPosition(std::string_view source, std::size_t line, std::size_t column,
                              std::string_view message)
{
    std::string text(source);
    text += ':' + std::to_string(line);
    if (column != 0)
        text += ':' + std::to_string(column);
    text += ": ";
    text += message;
    return text;
}

// What stderr says of a failure: "kestrova-calc: MESSAGE", and for a usage
// error the hint to --help.
inline std::string FailureText(std::string_view message, bool usage)
{
    std::string text = "kestrova-calc: " + std::string(message) + "\n";
    if (usage)
        text += "Try 'kestrova-calc --help'.\n";
    return text;
}
