#include "calc/row_writer.h"

std::unique_ptr<RowWriter> MakeRowWriter(Mode mode, bool terminal, const WriterSetup& setup)
{
    for (const RowFormat& format : RowFormats)
        if (format.mode == mode && (format.stream == Stream::Any || terminal))
            return format.make(setup);
    return nullptr;
}

std::vector<std::string_view> Cells(std::span<const std::string> texts)
{
    return std::vector<std::string_view>(texts.begin(), texts.end());
}
