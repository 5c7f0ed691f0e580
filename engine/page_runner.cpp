#include "engine/page_runner.h"

MemoryPage& PageRunner::PageFor(const CommandPage& page)
{
    for (auto& [known, memory] : pages_)
        if (known == &page)
            return *memory;
    pages_.emplace_back(&page, std::make_unique<MemoryPage>(page.fields));
    return *pages_.back().second;
}

RowResult PageRunner::Run(const CommandPage& page, const CommandRow& command,
                          const FieldTexts& texts)
{
    MemoryPage& memory = PageFor(page);
    memory.Begin(texts);
    command.run(memory);
    RowResult result;
    memory.ReadResult(command.writes, result);
    return result;
}

void PageRunner::RunRows(const CommandPage& page, const CommandRow& command,
                         std::span<const FieldTexts> rows, std::span<RowResult> results)
{
    MemoryPage& memory = PageFor(page);
    if (command.runRows != nullptr) {
        command.runRows(command, memory, rows, results);
        return;
    }
    for (std::size_t i = 0; i < rows.size(); ++i) {
        memory.Begin(rows[i]);
        command.run(memory);
        memory.ReadResult(command.writes, results[i]);
    }
}
