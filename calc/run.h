// What the three modes of a run share: the streams, the command line and
// its command, the encodings of the output streams, the number of workers,
// and the forms in which refusals and names are written.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "calc/calc_cli.h"
#include "calc/command_line.h"
#include "calc/row_writer.h"
#include "engine/page_runner.h"

struct Run {
    CalcIo& io;
    const CommandLine& line;
    const CalcCommand& command;
    ByteSink& out;        // standard output, or the --output file
    bool outIsTerminal;   // false for the --output file
    std::string outName;  // for messages: "standard output" or the file's name
    Encoding outEncoding; // the encoding asked for; UTF-8 on a terminal
    Encoding errEncoding;
    unsigned workers; // --jobs, but no more than the machine has cores

    // The writer of the mode's rows on the output: `read` is the separator
    // of the input, and `separatorLine` tells that it named it on a line.
    std::unique_ptr<RowWriter> Writer(char read, bool separatorLine = false) const;

    // Writes the output; throws InputError when it cannot.
    void Out(std::string_view bytes) const;
    // What a failed write of the output is told as.
    std::string OutFailure() const;
    // Writes to standard error, where a failure has nowhere to be told.
    void Err(std::string_view bytes) const;

    // The name of a field of the command's page in `style`, in `encoding`.
    std::string NameOf(const PageField& field, NameStyle style, Encoding encoding) const;
    std::string NameOf(int id, NameStyle style, Encoding encoding) const;
};

// The modes; each returns the exit status and throws UsageError or
// InputError.
int RunOne(const Run& run);
int RunCsv(const Run& run);
int RunTable(const Run& run);

// The page texts of the given fields, for the page; throws UsageError for
// a text with no Shift-JIS form.
FieldTexts PageTexts(const std::vector<GivenField>& given);
