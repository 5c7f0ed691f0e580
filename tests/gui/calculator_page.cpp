#include "tests/gui/calculator_page.h"

#include "shell/shell.h"

namespace gui {

void PrintTo(const ClickRow& row, std::ostream* os)
{
    *os << row.name;
}

namespace {
std::string ExpectedText(const ClickRow& row, int id)
{
    std::string text;
    for (const auto& [typed, t] : row.typed)
        if (typed == id)
            text = t;
    for (const auto& [shown, t] : row.shown)
        if (shown == id)
            text = t;
    return text;
}
} // namespace

void ExpectClick(const ClickRow& row, std::span<const int> fields)
{
    for (const auto& [id, text] : row.typed)
        SetText(Control(id), text);
    ClickButton(row.button);

    for (int id : fields)
        EXPECT_EQ(TextOf(Control(id)), ExpectedText(row, id)) << "field " << id;
    EXPECT_EQ(FocusedId(), row.focus);
    if (row.message == nullptr) {
        EXPECT_TRUE(MessageBoxes().empty());
        return;
    }
    ASSERT_EQ(MessageBoxes().size(), 1u);
    const MessageBoxRecord& box = MessageBoxes()[0];
    EXPECT_EQ(box.owner, CurrentPage);
    EXPECT_EQ(box.text, row.message);
    EXPECT_EQ(box.caption, row.caption);
    EXPECT_EQ(box.style, static_cast<UINT>(MB_OK));
    ASSERT_TRUE(box.shown);
    EXPECT_EQ(box.shownText, row.message);
    EXPECT_EQ(box.shownCaption, row.caption);
    EXPECT_EQ(box.buttons, 1);
    EXPECT_TRUE(box.okButton);
    EXPECT_FALSE(box.icon);
}

void ExpectOnlyClicksRunCommands(std::span<const int> buttons, std::span<const int> fields)
{
    std::vector<std::string> before;
    for (int id : fields)
        before.push_back(TextOf(Control(id)));
    for (int id : buttons) {
        auto button = reinterpret_cast<LPARAM>(Control(id));
        for (WORD code : {BN_PAINT, BN_HILITE, BN_UNHILITE, BN_DISABLE, BN_DOUBLECLICKED,
                          BN_SETFOCUS, BN_KILLFOCUS})
            EXPECT_EQ(SendMessageA(CurrentPage, WM_COMMAND, MAKEWPARAM(id, code), button), 0);
    }
    for (int id : fields) {
        auto field = reinterpret_cast<LPARAM>(Control(id));
        for (WORD code : {WORD{EN_CHANGE}, WORD{0}})
            EXPECT_EQ(SendMessageA(CurrentPage, WM_COMMAND, MAKEWPARAM(id, code), field), 0);
    }
    for (size_t i = 0; i < fields.size(); ++i)
        EXPECT_EQ(TextOf(Control(fields[i])), before[i]) << "field " << fields[i];
    EXPECT_TRUE(MessageBoxes().empty());
}

} // namespace gui
