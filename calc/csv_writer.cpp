// RFC 4180 lines, as Excel reads them.
#include "calc/row_writer.h"
#include "text/csv.h"

namespace {

class CsvWriter : public RowWriter {
public:
    explicit CsvWriter(const WriterSetup& setup) : setup_(setup) {}

    void Header(std::span<const std::string_view> names, std::string& out) override
    {
        if (setup_.encoding == Encoding::Utf8WithMark)
            out += CsvByteOrderMark;
        if (setup_.separatorLine)
            out += "sep=" + std::string(1, setup_.separator) + "\r\n";
        Row(names, out);
    }

    void Row(std::span<const std::string_view> cells, std::string& out) const override
    {
        AppendCsvLine(out, cells, setup_.separator);
    }

private:
    WriterSetup setup_;
};

} // namespace

std::unique_ptr<RowWriter> MakeCsvWriter(const WriterSetup& setup)
{
    return std::make_unique<CsvWriter>(setup);
}
