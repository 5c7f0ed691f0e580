// Columns lined up on the right by their width on a terminal, two spaces
// apart.
#include <algorithm>

#include "calc/row_writer.h"
#include "text/display.h"

namespace {

class AlignedTableWriter : public RowWriter {
public:
    bool Measures() const override { return true; }

    void Measure(std::span<const std::string_view> cells) override
    {
        if (widths_.size() < cells.size())
            widths_.resize(cells.size(), 0);
        for (std::size_t c = 0; c < cells.size(); ++c)
            widths_[c] = std::max(widths_[c], DisplayWidth(cells[c]));
    }

    void Header(std::span<const std::string_view> names, std::string& out) override
    {
        Measure(names);
        Row(names, out);
    }

    void Row(std::span<const std::string_view> cells, std::string& out) const override
    {
        for (std::size_t c = 0; c < cells.size(); ++c) {
            out += c ? "  " : "";
            out.append(widths_[c] - DisplayWidth(cells[c]), ' ');
            out += cells[c];
        }
        out += "\n";
    }

private:
    std::vector<std::size_t> widths_;
};

} // namespace

std::unique_ptr<RowWriter> MakeAlignedTableWriter(const WriterSetup&)
{
    return std::make_unique<AlignedTableWriter>();
}
