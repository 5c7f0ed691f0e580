#include "erlangc/erlangc_frame.h"

#include "pageops/page_fields.h"

namespace erlangc {

namespace {
std::size_t SlotOf(int id)
{
    for (std::size_t i = 0; i < FieldSlotCount; ++i)
        if (Fields[i].id == id)
            return i;
    return 0; // not reached: only the identifiers of the table are passed
}
} // namespace

Frame::Frame(FieldPage& page) : page_(page)
{
    // The whole text, however long: its length is not cut to 16 bits.
    for (std::size_t i = 0; i < FieldSlotCount; ++i)
        texts_[i] = page_.Text(Fields[i].id);
    for (std::size_t i = FirstOutputSlot; i < FieldSlotCount; ++i)
        WriteField(Fields[i].id, std::string());
}

const std::string& Frame::FieldText(int id) const
{
    return texts_[SlotOf(id)];
}

void Frame::WriteField(int id, const std::string& text)
{
    std::string& slot = texts_[SlotOf(id)];
    slot = text;
    page_.SetText(id, slot);
}

void Frame::ReportError(const std::string& text, const char* caption, int focusId)
{
    messageText_ = text;
    ReportFieldError(page_, messageText_.c_str(), caption, focusId);
}

} // namespace erlangc
