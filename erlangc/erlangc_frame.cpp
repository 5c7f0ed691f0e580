#include "erlangc/erlangc_frame.h"

#include "pageops/page_fields.h"

namespace erlangc {

namespace {

FieldSlot& SlotOf(int id)
{
    for (FieldSlot& slot : FieldSlots())
        if (slot.id == id)
            return slot;
    return FieldSlots()[0]; // not reached: only the identifiers above are passed
}

void SetFieldText(FieldSlot& slot, const std::string& text)
{
    slot.text = text;
    SetWindowTextA(slot.window, slot.text.c_str());
}

} // namespace

void CreateErlangCFieldTexts()
{
    for (FieldSlot& slot : FieldSlots())
        slot.text = std::string();
    MessageText() = std::string();
}

void ReleaseErlangCFieldTexts()
{
    for (FieldSlot& slot : FieldSlots())
        std::string().swap(slot.text);
    std::string().swap(MessageText());
}

void PrepareFields()
{
    FieldSlotArray& slots = FieldSlots();
    for (FieldSlot& slot : slots)
        slot.window = GetDlgItem(ErlangCPage(), slot.id);
    // The whole text, however long: its length is not cut to 16 bits.
    for (FieldSlot& slot : slots)
        slot.text = ReadFieldText(ErlangCPage(), slot.id);
    for (size_t i = FirstOutputSlot; i < slots.size(); ++i)
        SetFieldText(slots[i], std::string());
}

const std::string& FieldText(int id)
{
    return SlotOf(id).text;
}

void WriteField(int id, const std::string& text)
{
    SetFieldText(SlotOf(id), text);
}

void ReportError(const std::string& text, const char* caption, int focusId)
{
    MessageText() = text;
    ReportFieldError(ErlangCPage(), MessageText().c_str(), caption, focusId);
}

} // namespace erlangc
