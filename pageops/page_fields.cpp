#include "pageops/page_fields.h"

void WriteFieldText(FieldPage& page, int id, const std::string& text)
{
    page.SetText(id, std::string());
    page.SetText(id, text);
}

void ReportFieldError(FieldPage& page, const char* text, const char* caption, int focusId)
{
    page.ShowMessage(text, caption);
    page.Focus(focusId);
}
