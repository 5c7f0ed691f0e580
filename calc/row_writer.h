// The formats of the rows a run writes. A writer is told the names of the
// columns once, then the cells of each row, already in the output's
// encoding; Row is const, so that the workers format the rows of their
// batches at once, each into a text of its own. A writer that lines its
// columns up (Measures) is shown every row before the first.
//
// A format is a file of its own that defines its Make function, and a row
// of RowFormats below.
#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "calc/command_line.h"

class RowWriter {
public:
    virtual ~RowWriter() = default;

    virtual bool Measures() const { return false; }
    virtual void Measure(std::span<const std::string_view>) {}
    // What the output starts with, given the names of the columns.
    virtual void Header(std::span<const std::string_view> names, std::string& out) = 0;
    // A row, a cell for each column, after `out`.
    virtual void Row(std::span<const std::string_view> cells, std::string& out) const = 0;
};

struct WriterSetup {
    char separator;     // of a CSV written
    Encoding encoding;  // of the output: utf-8-bom starts a CSV with the mark
    bool separatorLine; // a CSV starts with Excel's "sep=;", as the input did
};

std::unique_ptr<RowWriter> MakeCsvWriter(const WriterSetup& setup);
std::unique_ptr<RowWriter> MakeAlignedTableWriter(const WriterSetup& setup);
std::unique_ptr<RowWriter> MakeAssignmentWriter(const WriterSetup& setup);

// Where a format is written: the first row of RowFormats for the mode and
// the stream is the one.
enum class Stream { Any, Terminal };

struct RowFormat {
    Mode mode;
    Stream stream;
    std::unique_ptr<RowWriter> (*make)(const WriterSetup& setup);
};

inline constexpr RowFormat RowFormats[] = {
    {Mode::One, Stream::Any, MakeAssignmentWriter},
    {Mode::Csv, Stream::Any, MakeCsvWriter},
    {Mode::Table, Stream::Terminal, MakeAlignedTableWriter},
    {Mode::Table, Stream::Any, MakeCsvWriter},
};

// The writer of `mode` on a terminal or elsewhere; nullptr for a mode that
// writes no rows.
std::unique_ptr<RowWriter> MakeRowWriter(Mode mode, bool terminal, const WriterSetup& setup);

// The cells of a row held as strings, as a writer takes them.
std::vector<std::string_view> Cells(std::span<const std::string> texts);
