// The page a command works on, as the command sees it: fields by
// identifier whose texts it reads and replaces, a modal message box and the
// keyboard focus. The windowed program plays these on its windows
// (pagekit/window_page.h); the batch program, the web page and the tests on
// a page in memory (memory_page.h).
#pragma once

#include <string>

class FieldPage {
public:
    // The whole text of field `id`, Shift-JIS; the empty text for a field
    // the page does not have.
    virtual std::string Text(int id) = 0;

    // Replaces the text of field `id` with `text`, once.
    virtual void SetText(int id, const std::string& text) = 0;

    // Shows `text` under `caption` in a modal message box of the page with
    // one OK button and no icon, and returns when it is closed.
    virtual void ShowMessage(const char* text, const char* caption) = 0;

    // Gives the keyboard focus to field `id`.
    virtual void Focus(int id) = 0;

protected:
    FieldPage() = default;
    FieldPage(const FieldPage&) = default;
    FieldPage& operator=(const FieldPage&) = default;
    virtual ~FieldPage() = default;
};
