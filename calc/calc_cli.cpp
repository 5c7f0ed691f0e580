#include "calc/calc_cli.h"

#include <algorithm>
#include <exception>
#include <new>
#include <optional>

#include "calc/command_line.h"
#include "calc/errors.h"
#include "calc/help.h"
#include "calc/run.h"
#include "text/display.h"
#include "text/encoding.h"

namespace {

// A file that the run reads or writes, as messages name it.
struct RunFile {
    std::string name;
    std::string path; // empty for a standard stream
    std::optional<FileId> id;
};

// Refuses an output into the input or into another output: the one would
// destroy the other (a shell's `> t.svg` empties the file before the run).
void CheckFiles(const CommandLine& line, const CalcIo& io)
{
    auto named = [&](const char* option, const std::string& path) {
        return RunFile{"the " + std::string(option) + " file " + Quoted(path), path,
                       io.identify ? io.identify(path) : std::nullopt};
    };
    std::vector<RunFile> files;
    if (line.mode == Mode::Csv)
        files.push_back(line.csvFile.empty() ? RunFile{"standard input", {}, io.inFile}
                                             : named("--csv", line.csvFile));
    files.push_back(line.output.empty() ? RunFile{"standard output", {}, io.outFile}
                                        : named("--output", line.output));
    if (!line.svg.empty())
        files.push_back(named("--svg", line.svg));
    for (std::size_t i = 0; i < files.size(); ++i)
        for (std::size_t j = i + 1; j < files.size(); ++j)
            if ((files[i].id && files[i].id == files[j].id) ||
                (!files[i].path.empty() && files[i].path == files[j].path))
                Fail(UsageError{files[i].name + " and " + files[j].name + " are the same file"});
}

int RunMode(const Run& run)
{
    switch (run.line.mode) {
    case Mode::Csv: return RunCsv(run);
    case Mode::Table: return RunTable(run);
    default: return RunOne(run);
    }
}

int Dispatch(const CommandLine& line, CalcIo& io)
{
    if (line.mode == Mode::Help) {
        const Encoding out = io.outIsTerminal ? Encoding::Utf8 : line.encoding;
        const CalcCommand* command = line.command.empty() ? nullptr : FindCommand(line.command);
        io.out.Write(FromUtf8(HelpText(command), out));
        return CalcComputed;
    }
    if (line.mode == Mode::Version) {
        io.out.Write(VersionText());
        return CalcComputed;
    }
    const CalcCommand& command = NamedCommand(line);
    CheckFiles(line, io);
    // The --output file is kept when the run ends with its results, refused
    // inputs among them, and left out after a usage error, a malformed
    // input or a failed read or write.
    std::unique_ptr<OutputFile> file;
    if (!line.output.empty()) {
        std::string why;
        file = io.createOutput(line.output, why);
        if (!file)
            Fail(InputError{"cannot write " + line.output + ": " + why});
    }
    const bool outIsTerminal = io.outIsTerminal && !file;
    ByteSink& sink = file ? static_cast<ByteSink&>(*file) : io.out;
    // UTF-16 is written through a sink of its own: the modes write UTF-8.
    std::optional<Utf16Sink> wide;
    if (line.encoding == Encoding::Utf16 && !outIsTerminal)
        wide.emplace(sink);
    const unsigned jobs = line.jobs != 0 ? line.jobs : io.cores;
    const Run run{io,
                  line,
                  command,
                  wide ? static_cast<ByteSink&>(*wide) : sink,
                  outIsTerminal,
                  file ? line.output : "standard output",
                  outIsTerminal ? Encoding::Utf8 : line.encoding,
                  io.errIsTerminal ? Encoding::Utf8 : line.encoding,
                  std::max(1u, std::min(jobs, std::max(1u, io.cores)))};
    const int status = RunMode(run);
    if (file && status != CalcFailed && !file->Keep())
        Fail(InputError{run.OutFailure()});
    return status;
}

} // namespace

int RunCalc(const std::vector<std::string>& args, CalcIo& io)
{
#if !defined(__cpp_exceptions)
    // A failure ends the program in Fail.
    return Dispatch(ParseCommandLine(args), io);
#else
    // Messages go out in the encoding of the error stream once the command
    // line says it.
    Encoding errEncoding = Encoding::Utf8;
    std::string message;
    bool usage = false;
    try {
        const CommandLine line = ParseCommandLine(args);
        if (!io.errIsTerminal)
            errEncoding = line.encoding;
        return Dispatch(line, io);
    } catch (const UsageError& e) {
        message = e.message;
        usage = true;
    } catch (const InputError& e) {
        message = e.message;
    } catch (const std::bad_alloc&) {
        message = "not enough memory";
    } catch (const std::exception& e) {
        message = std::string("failed: ") + e.what();
    } catch (...) {
        message = "failed";
    }
    try {
        io.err.Write(FromUtf8(FailureText(message, usage), errEncoding));
    } catch (...) {
        // No memory left even for the message.
    }
    return CalcFailed;
#endif
}
