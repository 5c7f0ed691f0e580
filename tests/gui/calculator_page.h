// A calculator page reached by a real click on its tab, and the checks of a
// click on one of its buttons: the fields, the focus and the message box
// that the click leaves.
#pragma once

#include <ostream>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <windows.h>

#include "tests/gui/gui_harness.h"

namespace gui {

// The shell with the page of tab `Tab` shown, selected by a click on the tab.
template <int Tab>
class CalculatorPageTest : public ShellWindowTest {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(ShellWindowTest::SetUp());
        ClickTab(Tab);
        ASSERT_EQ(SelectedTab(), Tab);
        ASSERT_EQ(PageWindows().size(), 1u);
    }
};

template <int Tab, class Row>
class CalculatorPageTestWithParam : public CalculatorPageTest<Tab>,
                                    public testing::WithParamInterface<Row> {};

using FieldTexts = std::vector<std::pair<int, std::string>>;

// One click: the texts typed first, then what the fields, the focus and the
// message box show afterwards.
struct ClickRow {
    const char* name;
    FieldTexts typed; // in this order
    int button;
    FieldTexts shown; // every field not listed keeps what was typed, or stays empty
    int focus;
    const char* message = nullptr; // nullptr: no message box
    const char* caption = nullptr;
};
void PrintTo(const ClickRow& row, std::ostream* os);

// Types `row.typed` into the page now shown, clicks `row.button` and checks
// the texts of `fields`, the focus and the box: a command's box shows its
// text and caption with one OK button and no icon, and the command passed
// the page window as its owner.
void ExpectClick(const ClickRow& row, std::span<const int> fields);

// Sends the page now shown, for each of `buttons`, a WM_COMMAND from the
// button with each notification other than BN_CLICKED, and from each of
// `fields` a text change and the code of a click, and checks that no field
// changes and no box shows.
void ExpectOnlyClicksRunCommands(std::span<const int> buttons, std::span<const int> fields);

} // namespace gui
