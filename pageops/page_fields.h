// Reading and writing a page's fields by identifier, as every calculator
// page's commands do.
#pragma once

#include <string>

#include "pageops/field_page.h"

// The fields show probabilities in percent: a typed percentage times this
// (the double nearest 0.01) is a fraction.
constexpr double PercentToFraction = 0.01;

// The whole current text of the field `id` on `page`.
inline std::string ReadFieldText(FieldPage& page, int id)
{
    return page.Text(id);
}

// Replaces the text of the field `id`: first with the empty text, then with
// `text`, so that a stale result never stays visible next to a new one.
void WriteFieldText(FieldPage& page, int id, const std::string& text);

// Shows a modal message box of `page`, then gives the focus to the field
// `focusId`.
void ReportFieldError(FieldPage& page, const char* text, const char* caption, int focusId);

// Gives the keyboard focus to the field `id` on `page`.
inline void FocusField(FieldPage& page, int id)
{
    page.Focus(id);
}
