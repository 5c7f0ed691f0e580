// A page in memory that also keeps a log of every text change, focus
// change and message box, in the order they happened: for the tests and
// fuzz targets that check the order of a command's effects.
#pragma once

#include <string>
#include <vector>

#include "pageops/memory_page.h"

struct PageEvent {
    enum Kind { SetText, Focus, MessageBox };
    Kind kind;
    int id;              // the field concerned (0 for a box)
    std::string text;    // new text, or the message text
    std::string caption; // message boxes only
};

class RecordingPage : public MemoryPage {
public:
    using MemoryPage::MemoryPage;

    void SetText(int id, const std::string& text) override
    {
        MemoryPage::SetText(id, text);
        events_.push_back({PageEvent::SetText, id, text, ""});
    }
    void ShowMessage(const char* text, const char* caption) override
    {
        MemoryPage::ShowMessage(text, caption);
        events_.push_back({PageEvent::MessageBox, 0, text, caption});
    }
    void Focus(int id) override
    {
        MemoryPage::Focus(id);
        events_.push_back({PageEvent::Focus, id, "", ""});
    }

    const std::vector<PageEvent>& Events() const { return events_; }
    std::vector<PageEvent> MessageBoxes() const
    {
        std::vector<PageEvent> boxes;
        for (const PageEvent& e : events_)
            if (e.kind == PageEvent::MessageBox)
                boxes.push_back(e);
        return boxes;
    }
    void ClearEvents() { events_.clear(); }

private:
    std::vector<PageEvent> events_;
};
