// A page in memory: the fields' texts, the message box shown and the field
// with the focus. The batch program, the web page and the tests run the
// commands on it, one row of field texts at a time.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "pageops/field_page.h"
#include "pageops/field_table.h"

// One row's field texts, Shift-JIS as on the page: identifier and text.
using FieldTexts = std::vector<std::pair<int, std::string>>;

// What a command did with a row.
struct RowResult {
    bool refused = false;
    std::vector<std::string> values; // one per field the command writes, in order
    std::string message;             // a refusal's message, caption and field at fault
    std::string caption;
    int faultId = 0;
};

// A message box that a command showed.
struct ShownMessage {
    std::string text;
    std::string caption;
};

class MemoryPage : public FieldPage {
public:
    // A page with an empty field for each identifier of `fields`.
    explicit MemoryPage(std::span<const PageField> fields);
    explicit MemoryPage(std::span<const int> ids);

    std::string Text(int id) override;
    void SetText(int id, const std::string& text) override;
    void ShowMessage(const char* text, const char* caption) override;
    void Focus(int id) override;

    // The text of field `id` (empty for a field the page does not have).
    const std::string& FieldText(int id) const;

    // Sets a field's text as the user would type it.
    void Type(int id, const std::string& text);

    // Begin: every field empty but those of `texts`, which are typed, and no
    // message or focus yet: the page a row's command starts on.
    void Begin(const FieldTexts& texts);

    // Forgets the message and the focus, keeping the texts: the page of the
    // next step of the same command.
    void ForgetOutcome();

    // The first message box shown since the page began, if any.
    const std::optional<ShownMessage>& Message() const { return message_; }

    // The field with the focus, or -1 when none has it.
    int FocusedId() const { return focus_; }

    // What the command did: its message and the field it put the focus on
    // after it, or the texts of the fields `writes`, into `result` (whose
    // room is reused).
    void ReadResult(std::span<const int> writes, RowResult& result) const;

private:
    std::string* Find(int id);

    // Few fields, looked up by identifier in a line: faster than a map.
    std::vector<std::pair<int, std::string>> fields_;
    std::optional<ShownMessage> message_;
    int focus_ = -1;
    int focusAfterMessage_ = 0;
};
