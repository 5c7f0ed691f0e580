#include "fuzz/page_fuzz.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

// Every text a command writes comes from NumberToText or FormatResult.

bool IsResultText(const std::string& text, std::size_t longest)
{
    return !text.empty() && text.size() <= longest &&
           std::all_of(text.begin(), text.end(),
                       [](unsigned char c) { return c > ' ' && c < 0x7F; });
}

bool Contains(const std::vector<int>& ids, int id)
{
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

void PrintEvents(const RecordingPage& page)
{
    static const char* const kinds[] = {"SetText", "Focus", "MessageBox"};
    for (const PageEvent& e : page.Events())
        std::fprintf(stderr, "  %s %d \"%s\" \"%s\"\n", kinds[e.kind], e.id, e.text.c_str(),
                     e.caption.c_str());
}

} // namespace

std::vector<std::string> SplitFieldTexts(const std::uint8_t* data, std::size_t size,
                                         std::size_t count)
{
    std::vector<std::string> texts(count);
    std::size_t field = 0;
    for (std::size_t i = 0; i < size && field < count; ++i) {
        if (data[i] == '\n')
            ++field;
        else
            texts[field] += static_cast<char>(data[i]);
    }
    return texts;
}

void TypeFields(MemoryPage& page, const std::vector<int>& fields,
                const std::vector<std::string>& texts)
{
    for (std::size_t i = 0; i < fields.size(); ++i)
        page.Type(fields[i], texts[i]);
}

void Check(bool ok, const char* what, const CommandCase& command, const RecordingPage& page)
{
    if (ok)
        return;
    std::fprintf(stderr, "check failed: %s: %s\nevents:\n", command.name, what);
    PrintEvents(page);
    std::abort();
}

void RunAndCheck(const CommandCase& command, const std::vector<int>& fields,
                 const std::vector<std::string>& texts, const std::vector<int>& cleared,
                 void (*checkResults)(const CommandCase&, const RecordingPage&))
{
    RecordingPage page(fields);
    TypeFields(page, fields, texts);
    command.run(page);

    const std::vector<PageEvent>& events = page.Events();
    Check(events.size() >= cleared.size() + 1, "too few events", command, page);
    for (std::size_t i = 0; i < cleared.size(); ++i)
        Check(events[i].kind == PageEvent::SetText && events[i].id == cleared[i] &&
                  events[i].text.empty(),
              "the outputs are not emptied first", command, page);

    const PageEvent& last = events.back();
    Check(last.kind == PageEvent::Focus, "the command does not end with a focus", command, page);
    std::vector<PageEvent> between(events.begin() + cleared.size(), events.end() - 1);
    std::vector<PageEvent> boxes = page.MessageBoxes();

    if (boxes.empty()) {
        Check(last.id == command.focus, "the focus is not on the command's field", command, page);
        std::vector<int> written;
        for (const PageEvent& e : between) {
            Check(e.kind == PageEvent::SetText && Contains(command.outputs, e.id),
                  "an event other than writing an output", command, page);
            if (!e.text.empty())
                written.push_back(e.id);
        }
        Check(written == command.outputs, "the outputs are not written in order", command, page);
        for (int id : command.outputs)
            Check(IsResultText(page.FieldText(id), command.longestResult),
                  "an output is not a number text", command, page);
        if (checkResults != nullptr)
            checkResults(command, page);
        return;
    }
    Check(between.size() == 1 && between[0].kind == PageEvent::MessageBox,
          "a message box among other events", command, page);
    const PageEvent& box = between[0];
    Check(!box.text.empty(), "an empty message box", command, page);
    Check(std::find(command.captions.begin(), command.captions.end(), box.caption) !=
              command.captions.end(),
          "a caption that is not the command's", command, page);
    Check(Contains(command.faultFields, last.id), "the focus is not on a field at fault", command,
          page);
}
