// The web page's pages: what the browser types reaches the commands as the
// Windows edit controls hand it over, every field is shown as the command
// left it, and a refusal comes with its box and the field at fault.
#include "web/web_pages.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "erlangb/erlangb_commands.h"
#include "erlangc/erlangc_fields.h"

namespace {

std::string Utf8(const char8_t* text)
{
    return reinterpret_cast<const char*>(text);
}

struct Typed {
    int id;
    std::string text;
};

struct PressCase {
    const char* name;
    const char* command;
    std::vector<Typed> typed;
    int focus;
    std::string caption;
    std::string message;
    std::vector<Typed> shown; // some of the fields afterwards
};

void PrintTo(const PressCase& c, std::ostream* os)
{
    *os << c.name;
}

std::string Request(const char* command, const std::vector<Typed>& typed)
{
    std::string request = command;
    for (const Typed& t : typed)
        request += std::string(1, '\0') + std::to_string(t.id) + '\0' + t.text;
    return request;
}

// The answer's parts: focus, caption, message, then identifier and text.
std::vector<std::string> Parts(const std::string& answer)
{
    std::vector<std::string> parts(1);
    for (char c : answer) {
        if (c == '\0')
            parts.emplace_back();
        else
            parts.back() += c;
    }
    parts.pop_back();
    return parts;
}

std::string Shown(const std::vector<std::string>& parts, int id)
{
    for (std::size_t i = 3; i + 1 < parts.size(); i += 2)
        if (parts[i] == std::to_string(id))
            return parts[i + 1];
    return "(no field)";
}

namespace b = erlangb;
namespace c = erlangc;

class WebPress : public ::testing::TestWithParam<PressCase> {};

TEST_P(WebPress, ShowsTheFieldsTheBoxAndTheFocus)
{
    const PressCase& p = GetParam();
    WebPages pages;
    const std::vector<std::string> parts = Parts(pages.Press(Request(p.command, p.typed)));
    ASSERT_GE(parts.size(), 3u);
    EXPECT_EQ(parts[0], std::to_string(p.focus));
    EXPECT_EQ(parts[1], p.caption);
    EXPECT_EQ(parts[2], p.message);
    for (const Typed& t : p.shown)
        EXPECT_EQ(Shown(parts, t.id), t.text) << "field " << t.id;
}

INSTANTIATE_TEST_SUITE_P(
    Pages, WebPress,
    ::testing::Values(
        // The trail byte of Ｆ in Shift-JIS is an ASCII e: 5Ｆ3 reads as 5e3.
        PressCase{"ShiftJisTrailByte",
                  "BlockingCommand",
                  {{b::TrafficInput, Utf8(u8"5Ｆ3")}, {b::LinesInput, "15"}},
                  b::TrafficInput,
                  "",
                  "",
                  {{b::BlockingOutput, "99.700"}, {b::TrafficInput, Utf8(u8"5Ｆ3")}}},
        // A character without a code becomes a question mark, as in an ANSI
        // edit control.
        PressCase{"NoShiftJisCode",
                  "BlockingCommand",
                  {{b::TrafficInput, Utf8(u8"10\U0001F600")}, {b::LinesInput, "15"}},
                  b::TrafficInput,
                  "",
                  "",
                  {{b::TrafficInput, "10?"}}},
        PressCase{"Refusal",
                  "LinesCommand",
                  {{b::TrafficInput, "100"}, {b::TargetBlockingInput, "100"}},
                  b::TargetBlockingInput,
                  Utf8(u8"目標呼損率エラー"),
                  Utf8(u8"目標呼損率範囲(0.01%～99.99%)外 > 100"),
                  {{b::LinesInput, ""}, {b::TargetBlockingInput, "100"}}},
        // The Erlang C page empties its outputs even when it refuses.
        PressCase{"ErlangCRefusalEmptiesOutputs",
                  "WaitProbabilityCommand",
                  {{c::TrafficInput, "1e10"}, {c::LinesInput, "12"}, {c::TrafficOutput, "7"}},
                  c::TrafficInput,
                  Utf8(u8"待ち確率計算エラー"),
                  Utf8(u8"呼量オーバーフロー"),
                  {{c::TrafficOutput, ""}, {c::LinesInput, "12"}}},
        PressCase{"ClearAll",
                  "ClearAllCommand",
                  {{c::TrafficInput, "10"}, {c::WaitProbabilityOutput, "44.939"}},
                  c::TrafficInput,
                  "",
                  "",
                  {{c::TrafficInput, ""}, {c::WaitProbabilityOutput, ""}}}));

TEST(WebPages, UnknownCommandGivesNoAnswer)
{
    WebPages pages;
    EXPECT_EQ(pages.Press(Request("NoSuchCommand", {})), "");
}

TEST(WebPages, DescribesEveryPageWithItsJapaneseNames)
{
    const std::string pages = WebPages::Describe();
    EXPECT_NE(pages.find(Utf8(u8"\"title\":\"拡張アーランB\"")), std::string::npos);
    EXPECT_NE(pages.find(Utf8(u8"\"quantity\":\"呼量 a (erl)\"")), std::string::npos);
    EXPECT_NE(pages.find("\"shortName\":\"engset-lines\""), std::string::npos);
}

} // namespace
