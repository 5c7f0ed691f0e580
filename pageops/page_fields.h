// Reading and writing a page's fields by identifier, on top of the page
// operations. Shared by the commands of every calculator page.
#pragma once

#include <string>

#include "pageops/page_ops.h"

// The fields show probabilities in percent: a typed percentage times this
// (the double nearest 0.01) is a fraction.
constexpr double PercentToFraction = 0.01;

// The whole current text of the field `id` on `page`, however long it is.
// A missing field reads as the empty text.
std::string ReadFieldText(HWND page, int id);

// Replaces the text of the field `id`: first with the empty text, then with
// `text`, so that a stale result never stays visible next to a new one.
void WriteFieldText(HWND page, int id, const std::string& text);

// Shows a modal message box owned by `page` with one OK button and no icon,
// then gives the focus to the field `focusId`.
void ReportFieldError(HWND page, const char* text, const char* caption, int focusId);

// Gives the keyboard focus to the field `id` on `page`.
void FocusField(HWND page, int id);
