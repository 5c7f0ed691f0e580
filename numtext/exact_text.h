// Numbers as exact texts, for the commands that have no page in the window
// (the call-centre and Engset commands of the batch program): a strict
// reader that takes a text only when all of it is a number, and the
// shortest text that reads back as the same double. Unlike the readers and
// writers of numtext.h these are correctly rounded conversions.
#pragma once

#include <optional>
#include <string>
#include <string_view>

// StrictNumber: the number that `text` is, blanks and tabs around it
// allowed: an optional sign, digits with an optional point (".5", "5."),
// an optional exponent ("1e3"); "inf" or "infinity" in any case, with a
// sign, when `infinityAllowed`. Nothing for any other text, the empty text
// included, and for a number beyond the double range.
std::optional<double> StrictNumber(std::string_view text, bool infinityAllowed);

// ShortestText: the shortest decimal text that StrictNumber reads back as
// exactly `v` ("0.1", "1e+21", "12.5"); "inf", "-inf" and "nan" for those.
std::string ShortestText(double v);
