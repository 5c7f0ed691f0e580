#include "calc/page_runner.h"

PageRunner::PageRunner()
{
    for (CalcPage page : AllPages) {
        for (const PageField& field : PageFields(page))
            PageFor(page).AddField(field.id);
        // What a row's result needs is the message box, the focus after it
        // and the texts: a log of every text written is not kept.
        PageFor(page).LogTexts(false);
    }
}

MemoryPage& PageRunner::PageFor(CalcPage page)
{
    return pages_[static_cast<std::size_t>(page)];
}

HWND PageRunner::Prepare(const CalcCommand& command, const FieldTexts& texts)
{
    MemoryPage& page = PageFor(command.page);
    for (const PageField& field : PageFields(command.page))
        page.Type(field.id, std::string());
    for (const auto& [id, text] : texts)
        page.Type(id, text);
    return Continue(command);
}

HWND PageRunner::Continue(const CalcCommand& command)
{
    MemoryPage& page = PageFor(command.page);
    page.ClearEvents();
    erlangb::ErlangBPage() = exterlangb::ExtendedErlangBPage() = erlangc::ErlangCPage() =
        erlanga::ErlangAPage() = engset::EngsetPage() = page.Window();
    return page.Window();
}

void PageRunner::Result(const CalcCommand& command, RowResult& result)
{
    MemoryPage& page = PageFor(command.page);
    result.refused = false;
    result.values.clear();
    const std::vector<PageEvent>& events = page.Events();
    for (std::size_t i = 0; i < events.size(); ++i) {
        if (events[i].kind != PageEvent::MessageBox)
            continue;
        result.refused = true;
        result.message = events[i].text;
        result.caption = events[i].caption;
        // The command puts the focus on the field at fault once the box is closed.
        result.faultId = 0;
        for (std::size_t j = i + 1; j < events.size(); ++j) {
            if (events[j].kind == PageEvent::Focus) {
                result.faultId = events[j].id;
                break;
            }
        }
        return;
    }
    for (int id : command.writes)
        result.values.push_back(page.Text(id));
}

RowResult PageRunner::Run(const CalcCommand& command, const FieldTexts& texts)
{
    Prepare(command, texts);
    command.run();
    RowResult result;
    Result(command, result);
    return result;
}

void PageRunner::RunRows(const CalcCommand& command, std::span<const FieldTexts> rows,
                         std::span<RowResult> results)
{
    if (command.runRows != nullptr) {
        command.runRows(*this, command, rows, results);
        return;
    }
    for (std::size_t i = 0; i < rows.size(); ++i) {
        Prepare(command, rows[i]);
        command.run();
        Result(command, results[i]);
    }
}
