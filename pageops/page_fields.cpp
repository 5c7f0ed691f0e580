#include "pageops/page_fields.h"

#include <climits>

std::string ReadFieldText(HWND page, int id)
{
    HWND field = GetDlgItem(page, id);
    if (field == nullptr)
        return std::string();
    // The reported length may exceed the text (it is an upper bound for
    // double-byte texts); the copy's own count is the true length.
    int length = GetWindowTextLengthA(field);
    if (length <= 0)
        return std::string();
    if (length == INT_MAX)
        length = INT_MAX - 1;
    std::string text(static_cast<size_t>(length) + 1, '\0');
    int copied = GetWindowTextA(field, text.data(), length + 1);
    text.resize(copied > 0 ? static_cast<size_t>(copied) : 0);
    return text;
}

void WriteFieldText(HWND page, int id, const std::string& text)
{
    HWND field = GetDlgItem(page, id);
    SetWindowTextA(field, "");
    SetWindowTextA(field, text.c_str());
}

void ReportFieldError(HWND page, const char* text, const char* caption, int focusId)
{
    MessageBoxA(page, text, caption, MB_OK);
    FocusField(page, focusId);
}

void FocusField(HWND page, int id)
{
    SetFocus(GetDlgItem(page, id));
}
