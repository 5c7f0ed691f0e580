// NAME=TEXT, a line for each cell of a row.
#include "calc/row_writer.h"

namespace {

class AssignmentWriter : public RowWriter {
public:
    void Header(std::span<const std::string_view> names, std::string&) override
    {
        names_.assign(names.begin(), names.end());
    }

    void Row(std::span<const std::string_view> cells, std::string& out) const override
    {
        for (std::size_t c = 0; c < cells.size(); ++c) {
            out += names_[c];
            out += '=';
            out += cells[c];
            out += '\n';
        }
    }

private:
    std::vector<std::string> names_;
};

} // namespace

std::unique_ptr<RowWriter> MakeAssignmentWriter(const WriterSetup&)
{
    return std::make_unique<AssignmentWriter>();
}
