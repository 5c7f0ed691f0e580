// kestrova-calc's entry point: the arguments as UTF-8, standard streams as
// bytes, whether they are terminals, and files by UTF-8 path, on Linux and
// as a Windows console program alike.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <streambuf>
#include <string>
#include <thread>
#include <vector>

#include "calc/calc_cli.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <windows.h>

// After windows.h, which it builds on.
#include <shellapi.h>
#else
#include <unistd.h>
#endif

namespace {

#ifdef _WIN32

// The arguments as UTF-8, whatever the system's code page: from the wide
// command line.
std::vector<std::string> Arguments()
{
    std::vector<std::string> args;
    int count = 0;
    LPWSTR* wide = CommandLineToArgvW(GetCommandLineW(), &count);
    for (int i = 1; wide != nullptr && i < count; ++i) {
        int size = WideCharToMultiByte(CP_UTF8, 0, wide[i], -1, nullptr, 0, nullptr, nullptr);
        std::string arg(static_cast<std::size_t>(size > 0 ? size : 1), '\0');
        WideCharToMultiByte(CP_UTF8, 0, wide[i], -1, arg.data(), size, nullptr, nullptr);
        arg.resize(arg.size() - 1);
        args.push_back(arg);
    }
    LocalFree(wide);
    return args;
}

// A console shows text through the wide console functions; a file or a
// pipe gets the bytes.
bool IsConsole(DWORD which)
{
    DWORD mode = 0;
    return GetConsoleMode(GetStdHandle(which), &mode) != 0;
}

// Writes UTF-8 text to a console as UTF-16, so that Japanese shows in any
// console code page. Holds back a character cut by the end of a write.
class ConsoleBuffer : public std::streambuf {
public:
    explicit ConsoleBuffer(DWORD which) : handle_(GetStdHandle(which)) {}

protected:
    int overflow(int c) override
    {
        if (c != EOF)
            pending_ += static_cast<char>(c);
        if (c == '\n')
            Flush();
        return c;
    }
    std::streamsize xsputn(const char* s, std::streamsize n) override
    {
        pending_.append(s, static_cast<std::size_t>(n));
        if (pending_.find('\n') != std::string::npos)
            Flush();
        return n;
    }
    int sync() override
    {
        Flush();
        return 0;
    }

private:
    void Flush()
    {
        std::size_t end = pending_.size();
        // Keep back the bytes of a last character that is not whole yet.
        std::size_t start = end;
        while (start > 0 && (static_cast<unsigned char>(pending_[start - 1]) & 0xC0) == 0x80)
            --start;
        if (start > 0 && static_cast<unsigned char>(pending_[start - 1]) >= 0xC0) {
            unsigned char lead = static_cast<unsigned char>(pending_[start - 1]);
            std::size_t need = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
            if (end - (start - 1) < need)
                end = start - 1;
        }
        if (end == 0)
            return;
        int size =
            MultiByteToWideChar(CP_UTF8, 0, pending_.data(), static_cast<int>(end), nullptr, 0);
        std::wstring wide(static_cast<std::size_t>(size), L'\0');
        MultiByteToWideChar(CP_UTF8, 0, pending_.data(), static_cast<int>(end), wide.data(), size);
        DWORD written = 0;
        WriteConsoleW(handle_, wide.data(), static_cast<DWORD>(wide.size()), &written, nullptr);
        pending_.erase(0, end);
    }

    HANDLE handle_;
    std::string pending_;
};

// A crash ends the program with a message and the exception's code as its
// status, never with success: Wine was seen to report a crashed threaded run
// as status 0, its output cut short.
LONG WINAPI Crashed(EXCEPTION_POINTERS* info)
{
    static const char Message[] = "kestrova-calc: the program failed; its output is incomplete\n";
    DWORD written = 0;
    WriteFile(GetStdHandle(STD_ERROR_HANDLE), Message, sizeof Message - 1, &written, nullptr);
    TerminateProcess(GetCurrentProcess(), info->ExceptionRecord->ExceptionCode);
    return EXCEPTION_EXECUTE_HANDLER;
}

std::filesystem::path PathOf(const std::string& utf8)
{
    int size =
        MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(size), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(), size);
    return std::filesystem::path(wide);
}

#else

std::vector<std::string> Arguments(int argc, char** argv)
{
    return std::vector<std::string>(argv + 1, argv + argc);
}

std::filesystem::path PathOf(const std::string& utf8)
{
    return std::filesystem::path(utf8);
}

#endif

std::unique_ptr<std::istream> OpenInput(const std::string& path)
{
    auto file = std::make_unique<std::ifstream>(PathOf(path), std::ios::binary);
    if (!file->is_open())
        return nullptr;
    return file;
}

bool WriteWholeFile(const std::string& path, const std::string& content)
{
    std::ofstream file(PathOf(path), std::ios::binary);
    file << content;
    return static_cast<bool>(file.flush());
}

} // namespace

int main([[maybe_unused]] int argc, [[maybe_unused]] char** argv)
{
    std::ios::sync_with_stdio(false);
#ifdef _WIN32
    SetUnhandledExceptionFilter(Crashed);
    // Bytes as they are, the same as on Linux: no CRLF translation.
    _setmode(_fileno(stdin), _O_BINARY);
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
    std::vector<std::string> args = Arguments();
    bool outConsole = IsConsole(STD_OUTPUT_HANDLE);
    bool errConsole = IsConsole(STD_ERROR_HANDLE);
    ConsoleBuffer outBuffer(STD_OUTPUT_HANDLE);
    ConsoleBuffer errBuffer(STD_ERROR_HANDLE);
    std::ostream out(outConsole ? static_cast<std::streambuf*>(&outBuffer) : std::cout.rdbuf());
    std::ostream err(errConsole ? static_cast<std::streambuf*>(&errBuffer) : std::cerr.rdbuf());
    CalcIo io{std::cin, out, err, outConsole, errConsole, 1, OpenInput, WriteWholeFile};
#else
    std::vector<std::string> args = Arguments(argc, argv);
    CalcIo io{
        std::cin, std::cout, std::cerr,     isatty(STDOUT_FILENO) == 1, isatty(STDERR_FILENO) == 1,
        1,        OpenInput, WriteWholeFile};
#endif
    io.cores = std::thread::hardware_concurrency();
    int status = RunCalc(args, io);
    io.out.flush();
    io.err.flush();
    return status;
}
