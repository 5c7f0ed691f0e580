#include "web/web_pages.h"

#include <algorithm>
#include <cstdlib>

#include "calc/calc_commands.h"
#include "erlangc/erlangc_commands.h"
#include "text/encoding.h"

namespace {

// The Erlang C page's button that empties every field, which the batch
// program does not list as it computes nothing.
const CalcCommand ClearAll = {
    {"ClearAllCommand", "", erlangc::ClearAllCommand, {}, {}, "", nullptr}, erlangc::PageCommands};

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

void AppendCommand(std::string& out, const CommandRow& command)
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

WebPages::WebPages()
{
    for (const CommandPage* page : CalcPages())
        pages_.emplace_back(page->fields);
}

std::string WebPages::Press(std::string_view request)
{
    const std::vector<std::string_view> parts = Parts(request);
    const CalcCommand* command = parts.empty() ? nullptr : CommandNamed(parts[0]);
    if (command == nullptr)
        return std::string();
    FieldTexts texts;
    for (std::size_t i = 1; i + 1 < parts.size(); i += 2) {
        const int id = std::atoi(std::string(parts[i]).c_str());
        if (FindPageField(command->page.fields, id) != nullptr)
            texts.emplace_back(id, FromUtf8(parts[i + 1], Encoding::Cp932));
    }
    // The fields as typed; the click gave the focus to the button.
    const std::span<const CommandPage* const> all = CalcPages();
    MemoryPage& page = pages_[std::find(all.begin(), all.end(), &command->page) - all.begin()];
    page.Begin(texts);
    command->run(page);

    std::string answer;
    Append(answer, std::to_string(page.FocusedId()));
    const std::optional<ShownMessage>& message = page.Message();
    Append(answer, message ? FromPage(message->caption, Encoding::Utf8) : "");
    Append(answer, message ? FromPage(message->text, Encoding::Utf8) : "");
    for (const PageField& field : command->page.fields) {
        Append(answer, std::to_string(field.id));
        Append(answer, FromPage(page.FieldText(field.id), Encoding::Utf8));
    }
    return answer;
}

std::string WebPages::Describe()
{
    std::string out = "[";
    const std::span<const CommandPage* const> pages = CalcPages();
    for (std::size_t index = 0; index < pages.size(); ++index) {
        const CommandPage& page = *pages[index];
        if (index > 0)
            out += ",";
        out += "{\"page\":" + std::to_string(index) + ",\"title\":";
        AppendJson(out, PageTitle(page));
        out += ",\"fields\":[";
        for (std::size_t i = 0; i < page.fields.size(); ++i) {
            if (i > 0)
                out += ",";
            AppendField(out, page.fields[i]);
        }
        out += "],\"commands\":[";
        for (std::size_t i = 0; i < page.commands.size(); ++i) {
            if (i > 0)
                out += ",";
            AppendCommand(out, page.commands[i]);
        }
        out += "]}";
    }
    return out + "]";
}
