#include "calc/page_runner.h"

PageRunner::PageRunner()
{
    for (CalcPage page : {CalcPage::ErlangB, CalcPage::ExtendedErlangB, CalcPage::ErlangC})
        for (const PageField& field : PageFields(page))
            PageFor(page).AddField(field.id);
}

MemoryPage& PageRunner::PageFor(CalcPage page)
{
    switch (page) {
    case CalcPage::ErlangB: return erlangB_;
    case CalcPage::ExtendedErlangB: return extendedErlangB_;
    case CalcPage::ErlangC: return erlangC_;
    }
    return erlangB_;
}

RowResult PageRunner::Run(const CalcCommand& command, const FieldTexts& texts)
{
    MemoryPage& page = PageFor(command.page);
    for (const PageField& field : PageFields(command.page))
        page.Type(field.id, std::string());
    for (const auto& [id, text] : texts)
        page.Type(id, text);
    page.ClearEvents();
    erlangb::ErlangBPage() = exterlangb::ExtendedErlangBPage() = erlangc::ErlangCPage() =
        page.Window();
    command.run();

    RowResult result;
    const std::vector<PageEvent>& events = page.Events();
    for (std::size_t i = 0; i < events.size(); ++i) {
        if (events[i].kind != PageEvent::MessageBox)
            continue;
        result.refused = true;
        result.message = events[i].text;
        result.caption = events[i].caption;
        // The command puts the focus on the field at fault once the box is closed.
        for (std::size_t j = i + 1; j < events.size(); ++j) {
            if (events[j].kind == PageEvent::Focus) {
                result.faultId = events[j].id;
                break;
            }
        }
        return result;
    }
    result.values.reserve(command.writes.size());
    for (int id : command.writes)
        result.values.push_back(page.Text(id));
    return result;
}
