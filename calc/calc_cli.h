// kestrova-calc: the page commands from the command line, one calculation,
// a CSV of them, or a table of one quantity over two others (with a chart).
// Everything platform-dependent (the arguments, the streams, the terminal,
// files) comes in through CalcIo, so that the same code runs and is tested
// on every platform.
#pragma once

#include <functional>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

struct CalcIo {
    std::istream& in; // standard input, read as bytes
    std::ostream& out;
    std::ostream& err;
    bool outIsTerminal = false;
    bool errIsTerminal = false;
    unsigned cores = 1;
    // Opens the file of a UTF-8 path for reading bytes; nullptr when it cannot.
    std::function<std::unique_ptr<std::istream>(const std::string& path)> openInput;
    // Writes `content` to the file of a UTF-8 path; false when it cannot.
    std::function<bool(const std::string& path, const std::string& content)> writeFile;
    // How long a run goes before its progress line shows on a terminal.
    double progressDelaySeconds = 1.0;
};

// Exit statuses.
constexpr int CalcComputed = 0; // every calculation computed
constexpr int CalcRefused = 1;  // some input refused by its command
constexpr int CalcFailed = 2;   // a usage error or a malformed input

// RunCalc: runs the program on `args` (the arguments after the program's
// name, UTF-8) and returns its exit status.
int RunCalc(const std::vector<std::string>& args, CalcIo& io);
