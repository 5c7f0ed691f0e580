#include "pageops/strict_fields.h"

#include <cmath>
#include <string>
#include <string_view>

#include "numtext/exact_text.h"
#include "pageops/page_fields.h"
#include "text/sjis.h"

// The ends as plain decimals (1000000000, not 1e+09); an end that is not in
// the range says so: (0超～1未満) is 0 < v < 1.
std::string RangeText(const StrictRule& rule)
{
    std::string text = "(" + PlainText(rule.low) + (rule.lowIncluded ? "" : "超"_sjis) + "～"_sjis +
                       PlainText(rule.high) + (rule.highIncluded ? "" : "未満"_sjis);
    return text + (rule.infinity ? "、inf)"_sjis : ")");
}

namespace {

// The message for a value out of the range of `rule`, shown as `shown`.
std::string RangeMessage(const StrictRule& rule, std::string_view shown)
{
    return std::string(rule.name) + "範囲"_sjis + RangeText(rule) + "外 > "_sjis +
           std::string(shown);
}

// An empty field, or one of spaces and tabs only.
bool Blank(const std::string& text)
{
    return TrimBlanks(text).empty();
}

bool InRange(double v, const StrictRule& rule)
{
    if (std::isinf(v) && v > 0 && rule.infinity)
        return true;
    bool aboveLow = rule.lowIncluded ? v >= rule.low : v > rule.low;
    bool belowHigh = rule.highIncluded ? v <= rule.high : v < rule.high;
    return aboveLow && belowHigh;
}

} // namespace

bool FieldGiven(FieldPage& page, int id)
{
    return !Blank(ReadFieldText(page, id));
}

std::optional<int> GivenOneOf(FieldPage& page, int first, int second, const char* bothMessage,
                              const char* neitherMessage, const char* caption)
{
    const bool firstGiven = FieldGiven(page, first);
    const bool secondGiven = FieldGiven(page, second);
    if (firstGiven == secondGiven) {
        ReportFieldError(page, firstGiven ? bothMessage : neitherMessage, caption,
                         firstGiven ? second : first);
        return std::nullopt;
    }
    return firstGiven ? first : second;
}

std::optional<double> ReadStrict(FieldPage& page, const StrictRule& rule, const char* caption,
                                 std::optional<double> absent)
{
    std::string text = ReadFieldText(page, rule.id);
    auto refuse = [&](const std::string& message) -> std::optional<double> {
        ReportFieldError(page, message.c_str(), caption, rule.id);
        return std::nullopt;
    };
    if (Blank(text)) {
        if (absent)
            return absent;
        return refuse(std::string(rule.name) + "が必要"_sjis);
    }
    StrictReading reading = ReadStrictNumber(text, rule.infinity);
    // No double holds a number this large: it is shown as written.
    if (reading.kind == StrictKind::TooLarge)
        return refuse(RangeMessage(rule, TrimBlanks(text)));
    if (reading.kind == StrictKind::NoNumber)
        return refuse(std::string(rule.name) + "が数値でない"_sjis);
    double v = reading.value;
    if (rule.whole && std::isfinite(v) && v != std::floor(v))
        return refuse(std::string(rule.name) + "が整数でない > "_sjis + ShortestText(v));
    if (!InRange(v, rule))
        return refuse(OutOfRangeMessage(rule, v));
    return v;
}

std::string OutOfRangeMessage(const StrictRule& rule, double v)
{
    return RangeMessage(rule, ShortestText(v));
}
