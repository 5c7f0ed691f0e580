#include "web/web_pages.h"

#include <cstdlib>
#include <vector>

#include "erlangc/erlangc_commands.h"
#include "text/encoding.h"

namespace {

// The Erlang C page's button that empties every field, which the batch
// program does not list as it computes nothing.
const CalcCommand ClearAll = {
    "ClearAllCommand", "", CalcPage::ErlangC, erlangc::ClearAllCommand, {}, {}, "", nullptr};

const CalcCommand* CommandNamed(std::string_view name)
{
    if (name == ClearAll.name)
        return &ClearAll;
    return FindCommand(name);
}

// The NUL-separated parts of `text`.
std::vector<std::string_view> Parts(std::string_view text)
{
    std::vector<std::string_view> parts;
    while (!text.empty()) {
        const std::size_t end = text.find('\0');
        parts.push_back(text.substr(0, end));
        if (end == std::string_view::npos)
            break;
        text.remove_prefix(end + 1);
    }
    return parts;
}

void Append(std::string& out, std::string_view part)
{
    out.append(part);
    out.push_back('\0');
}

// A text as a JSON string; the tables hold no control characters.
void AppendJson(std::string& out, std::string_view text)
{
    out.push_back('"');
    for (char c : text) {
        if (c == '"' || c == '\\')
            out.push_back('\\');
        out.push_back(c);
    }
    out.push_back('"');
}

void AppendIds(std::string& out, std::span<const int> ids)
{
    out.push_back('[');
    for (std::size_t i = 0; i < ids.size(); ++i)
        out += (i > 0 ? "," : "") + std::to_string(ids[i]);
    out.push_back(']');
}

const char* RoleName(FieldRole role)
{
    return role == FieldRole::Input ? "input" : "output";
}

void AppendField(std::string& out, const PageField& field)
{
    out += "{\"id\":" + std::to_string(field.id) + ",\"control\":";
    AppendJson(out, field.control);
    out += ",\"symbol\":";
    AppendJson(out, field.symbol);
    out += ",\"japanese\":";
    AppendJson(out, FromPage(std::string_view(field.japanese), Encoding::Utf8));
    out += ",\"quantity\":";
    AppendJson(out, JapaneseQuantity(field));
    out += ",\"unit\":";
    AppendJson(out, field.unit);
    out += std::string(",\"role\":\"") + RoleName(field.role) +
           "\",\"cycle\":" + std::to_string(field.cycle) + "}";
}

void AppendCommand(std::string& out, const CalcCommand& command)
{
    out += "{\"name\":";
    AppendJson(out, command.name);
    out += ",\"shortName\":";
    AppendJson(out, command.shortName);
    out += ",\"summary\":";
    AppendJson(out, command.summary);
    out += ",\"reads\":";
    AppendIds(out, command.reads);
    out += ",\"writes\":";
    AppendIds(out, command.writes);
    out += "}";
}

} // namespace

std::string WebPages::Press(std::string_view request)
{
    const std::vector<std::string_view> parts = Parts(request);
    const CalcCommand* command = parts.empty() ? nullptr : CommandNamed(parts[0]);
    if (command == nullptr)
        return std::string();
    FieldTexts texts;
    for (std::size_t i = 1; i + 1 < parts.size(); i += 2) {
        const int id = std::atoi(std::string(parts[i]).c_str());
        if (FindPageField(PageFields(command->page), id) != nullptr)
            texts.emplace_back(id, FromUtf8(parts[i + 1], Encoding::Cp932));
    }
    MemoryPage& page = *MemoryPage::Owning(runner_.Prepare(*command, texts));
    // The click gave the focus to the button.
    page.SetFocused(nullptr);
    command->run();

    std::string answer;
    Append(answer, std::to_string(page.FocusedId()));
    const std::vector<PageEvent> boxes = page.MessageBoxes();
    Append(answer, boxes.empty() ? "" : FromPage(boxes.front().caption, Encoding::Utf8));
    Append(answer, boxes.empty() ? "" : FromPage(boxes.front().text, Encoding::Utf8));
    for (const PageField& field : PageFields(command->page)) {
        Append(answer, std::to_string(field.id));
        Append(answer, FromPage(page.Text(field.id), Encoding::Utf8));
    }
    return answer;
}

std::string WebPages::Describe()
{
    std::string out = "[";
    for (CalcPage page : AllPages) {
        if (out.size() > 1)
            out += ",";
        out += "{\"page\":" + std::to_string(static_cast<int>(page)) + ",\"title\":";
        AppendJson(out, PageTitle(page));
        out += ",\"fields\":[";
        const std::span<const PageField> fields = PageFields(page);
        for (std::size_t i = 0; i < fields.size(); ++i) {
            if (i > 0)
                out += ",";
            AppendField(out, fields[i]);
        }
        out += "],\"commands\":[";
        bool first = true;
        for (const CalcCommand& command : CalcCommands()) {
            if (command.page != page)
                continue;
            if (!first)
                out += ",";
            first = false;
            AppendCommand(out, command);
        }
        out += "]}";
    }
    return out + "]";
}
