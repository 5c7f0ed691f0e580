#include "pageops/memory_page.h"

MemoryPage::MemoryPage(std::span<const PageField> fields)
{
    fields_.reserve(fields.size());
    for (const PageField& field : fields)
        fields_.emplace_back(field.id, std::string());
}

MemoryPage::MemoryPage(std::span<const int> ids)
{
    fields_.reserve(ids.size());
    for (int id : ids)
        fields_.emplace_back(id, std::string());
}

std::string* MemoryPage::Find(int id)
{
    for (auto& [fieldId, text] : fields_)
        if (fieldId == id)
            return &text;
    return nullptr;
}

std::string MemoryPage::Text(int id)
{
    return FieldText(id);
}

const std::string& MemoryPage::FieldText(int id) const
{
    static const std::string None;
    for (const auto& [fieldId, text] : fields_)
        if (fieldId == id)
            return text;
    return None;
}

void MemoryPage::SetText(int id, const std::string& text)
{
    if (std::string* field = Find(id))
        *field = text;
}

void MemoryPage::ShowMessage(const char* text, const char* caption)
{
    if (!message_) {
        message_ = ShownMessage{text, caption};
        focusAfterMessage_ = 0;
    }
}

void MemoryPage::Focus(int id)
{
    if (Find(id) == nullptr)
        return;
    focus_ = id;
    if (message_ && focusAfterMessage_ == 0)
        focusAfterMessage_ = id;
}

void MemoryPage::Type(int id, const std::string& text)
{
    // Not SetText: typing is no effect of a command.
    if (std::string* field = Find(id))
        *field = text;
}

void MemoryPage::Begin(const FieldTexts& texts)
{
    for (auto& field : fields_)
        field.second.clear();
    for (const auto& [id, text] : texts)
        Type(id, text);
    ForgetOutcome();
}

void MemoryPage::ForgetOutcome()
{
    message_.reset();
    focus_ = -1;
    focusAfterMessage_ = 0;
}

void MemoryPage::ReadResult(std::span<const int> writes, RowResult& result) const
{
    result.values.clear();
    result.refused = message_.has_value();
    if (result.refused) {
        result.message = message_->text;
        result.caption = message_->caption;
        result.faultId = focusAfterMessage_;
        return;
    }
    for (int id : writes)
        result.values.push_back(FieldText(id));
}
