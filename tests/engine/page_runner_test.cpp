#include "engine/page_runner.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "pageops/page_fields.h"

namespace {

// A page of two inputs and one output, whose command copies the first
// input into the output, or refuses an empty first input on the second.
constexpr int First = 1;
constexpr int Second = 2;
constexpr int Output = 3;

constexpr PageField Fields[] = {
    {First, "First", "x", nullptr, "", "", FieldRole::Input, 0},
    {Second, "Second", "y", nullptr, "", "", FieldRole::Input, 1},
    {Output, "Output", "z", nullptr, "", "", FieldRole::Output, PassesThrough},
};

void CopyCommand(FieldPage& page)
{
    std::string first = page.Text(First);
    if (first.empty()) {
        ReportFieldError(page, "no first", "caption", Second);
        return;
    }
    WriteFieldText(page, Output, first + page.Text(Second));
    page.Focus(First);
}

constexpr int Reads[] = {First, Second};
constexpr int Writes[] = {Output};
constexpr CommandRow Rows[] = {{"CopyCommand", "copy", CopyCommand, Reads, Writes, "", nullptr}};
constexpr CommandPage Page = {"", Fields, Rows, {}, {}};

TEST(PageRunner, GivesEachRowItsResultOnAPageThatForgetsTheRowBefore)
{
    std::vector<FieldTexts> rows = {
        {{First, "a"}, {Second, "b"}},
        {{Second, "b"}},
        {{First, "c"}},
    };
    std::vector<RowResult> results(rows.size());
    PageRunner runner;
    runner.RunRows(Page, Rows[0], rows, results);

    EXPECT_FALSE(results[0].refused);
    EXPECT_EQ(results[0].values, std::vector<std::string>{"ab"});
    ASSERT_TRUE(results[1].refused);
    EXPECT_EQ(results[1].message, "no first");
    EXPECT_EQ(results[1].caption, "caption");
    EXPECT_EQ(results[1].faultId, Second);
    // Neither the second input of the first row nor the refusal stays.
    EXPECT_FALSE(results[2].refused);
    EXPECT_EQ(results[2].values, std::vector<std::string>{"c"});
    EXPECT_EQ(runner.Run(Page, Rows[0], rows[0]).values, results[0].values);
}

} // namespace
