#include "python/page_rows.h"

#include <algorithm>
#include <cstddef>
#include <optional>
#include <span>

#include "calc/calc_commands.h"
#include "engine/page_runner.h"
#include "engine/worker_pool.h"
#include "text/encoding.h"

namespace {

// Rows per task: the batch program's CSV batches are of this order too.
constexpr std::size_t ChunkRows = 4096;

} // namespace

std::string PageRows(const std::string& command, const std::vector<std::string>& names,
                     const std::vector<std::vector<std::string>>& columns, int threads,
                     PageRowsResult& result)
{
    const CalcCommand* c = FindCommand(command);
    if (c == nullptr)
        return "no command is named '" + command + "'";
    // Fields are named back in the style of the first name given.
    std::optional<NameStyle> style;
    std::vector<int> ids;
    for (const std::string& name : names) {
        NameStyle named = NameStyle::Short;
        const PageField* field = FindField(c->page, name, named);
        if (field == nullptr)
            return "the command " + std::string(c->shortName) + " has no field named '" + name +
                   "'";
        ids.push_back(field->id);
        style = style.value_or(named);
    }
    auto nameOf = [&](int id) {
        return FieldName(c->page, FieldOf(c->page, id), style.value_or(NameStyle::Control));
    };
    const std::size_t rows = columns.empty() ? 1 : columns[0].size();
    std::vector<FieldTexts> texts(rows);
    for (std::size_t k = 0; k < columns.size(); ++k) {
        for (std::size_t i = 0; i < rows; ++i) {
            std::string fault;
            std::optional<std::string> page =
                PageText(columns[k][i], Encoding::Utf8, "the text of " + names[k], fault);
            if (!page)
                return fault + ", row " + std::to_string(i);
            texts[i].emplace_back(ids[k], std::move(*page));
        }
    }

    std::vector<RowResult> results(rows);
    {
        WorkerPool<PageRunner> workers(static_cast<unsigned>(std::max(threads, 1)));
        for (std::size_t begin = 0; begin < rows; begin += ChunkRows) {
            const std::size_t count = std::min(ChunkRows, rows - begin);
            workers.Submit([&, begin, count](PageRunner& runner) {
                runner.RunRows(c->page, *c,
                               std::span<const FieldTexts>(texts).subspan(begin, count),
                               std::span<RowResult>(results).subspan(begin, count));
            });
        }
        workers.Wait();
    }

    result = {};
    for (int id : c->writes)
        result.writes.push_back(nameOf(id));
    result.values.assign(c->writes.size(), std::vector<std::string>(rows));
    result.messages.resize(rows);
    result.captions.resize(rows);
    result.faults.resize(rows);
    for (std::size_t i = 0; i < rows; ++i) {
        const RowResult& r = results[i];
        if (r.refused) {
            result.messages[i] = FromPage(r.message, Encoding::Utf8);
            result.captions[i] = FromPage(r.caption, Encoding::Utf8);
            result.faults[i] = nameOf(r.faultId);
            continue;
        }
        for (std::size_t w = 0; w < r.values.size(); ++w)
            result.values[w][i] = FromPage(r.values[w], Encoding::Utf8);
    }
    return {};
}
