// kestrova-calc's entry point: the arguments as UTF-8, the standard streams
// and files as bytes with every failure told, whether the streams are
// terminals, the progress line erased on Ctrl-C, on Linux and as a Windows
// console program alike.
#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "calc/calc_cli.h"
#include "calc/progress.h"

#ifdef _WIN32
#include <windows.h>

// After windows.h, which it builds on.
#include <shellapi.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

#ifdef _WIN32

std::wstring Wide(const std::string& utf8)
{
    int size =
        MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(size > 0 ? size : 0), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(), size);
    return wide;
}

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

// A failure in the words the Linux build uses, where there are such.
std::string Why(DWORD error)
{
    switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_NAME: return "No such file or directory";
    case ERROR_ACCESS_DENIED: return "Permission denied";
    case ERROR_BROKEN_PIPE:
    case ERROR_NO_DATA:
    case ERROR_PIPE_NOT_CONNECTED: return "Broken pipe";
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL: return "No space left on device";
    case ERROR_INVALID_HANDLE: return "Bad file descriptor";
    }
    return "system error " + std::to_string(error);
}

class HandleSource : public ByteSource {
public:
    explicit HandleSource(HANDLE handle, bool owned = false) : handle_(handle), owned_(owned) {}
    ~HandleSource() override
    {
        if (owned_)
            CloseHandle(handle_);
    }

    std::size_t Read(char* buffer, std::size_t capacity) override
    {
        DWORD got = 0;
        DWORD wanted = static_cast<DWORD>(std::min<std::size_t>(capacity, 1u << 30));
        if (!ReadFile(handle_, buffer, wanted, &got, nullptr)) {
            DWORD error = GetLastError();
            // A pipe whose writer has ended has simply ended.
            if (error != ERROR_BROKEN_PIPE)
                failure_ = Why(error);
            return 0;
        }
        return got;
    }
    std::string Failure() const override { return failure_; }
    std::uint64_t Size() const override
    {
        LARGE_INTEGER size;
        if (GetFileType(handle_) != FILE_TYPE_DISK || !GetFileSizeEx(handle_, &size))
            return 0;
        return static_cast<std::uint64_t>(size.QuadPart);
    }

private:
    HANDLE handle_;
    bool owned_;
    std::string failure_;
};

class HandleSink : public ByteSink {
public:
    explicit HandleSink(HANDLE handle, bool owned = false) : handle_(handle), owned_(owned) {}
    ~HandleSink() override
    {
        if (owned_)
            CloseHandle(handle_);
    }

    bool Write(std::string_view bytes) override
    {
        if (handle_ == nullptr || handle_ == INVALID_HANDLE_VALUE) {
            failure_ = Why(ERROR_INVALID_HANDLE);
            return false;
        }
        while (!bytes.empty()) {
            DWORD written = 0;
            DWORD size = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1u << 30));
            if (!WriteFile(handle_, bytes.data(), size, &written, nullptr)) {
                failure_ = Why(GetLastError());
                return false;
            }
            bytes.remove_prefix(written);
        }
        return true;
    }
    std::string Failure() const override { return failure_; }

private:
    HANDLE handle_;
    bool owned_;
    std::string failure_;
};

// Writes UTF-8 text to a console as UTF-16, so that Japanese shows in any
// console code page. Holds back a character cut by the end of a write.
class ConsoleSink : public ByteSink {
public:
    explicit ConsoleSink(HANDLE handle) : handle_(handle) {}

    bool Write(std::string_view bytes) override
    {
        pending_.append(bytes);
        // Keep back the bytes of a last character that is not whole yet.
        std::size_t end = pending_.size();
        std::size_t start = end;
        while (start > 0 && (static_cast<unsigned char>(pending_[start - 1]) & 0xC0) == 0x80)
            --start;
        if (start > 0 && static_cast<unsigned char>(pending_[start - 1]) >= 0xC0) {
            unsigned char lead = static_cast<unsigned char>(pending_[start - 1]);
            std::size_t need = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
            if (end - (start - 1) < need)
                end = start - 1;
        }
        std::wstring wide = Wide(pending_.substr(0, end));
        pending_.erase(0, end);
        DWORD written = 0;
        if (!wide.empty() && !WriteConsoleW(handle_, wide.data(), static_cast<DWORD>(wide.size()),
                                            &written, nullptr)) {
            failure_ = Why(GetLastError());
            return false;
        }
        return true;
    }
    std::string Failure() const override { return failure_; }

private:
    HANDLE handle_;
    std::string pending_;
    std::string failure_;
};

bool IsConsole(HANDLE handle)
{
    DWORD mode = 0;
    return GetConsoleMode(handle, &mode) != 0;
}

bool IsDirectory(const std::wstring& path)
{
    DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

std::unique_ptr<ByteSource> OpenInput(const std::string& path, std::string& why)
{
    std::wstring wide = Wide(path);
    if (IsDirectory(wide)) {
        why = "Is a directory";
        return nullptr;
    }
    HANDLE file = CreateFileW(wide.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        why = Why(GetLastError());
        return nullptr;
    }
    return std::make_unique<HandleSource>(file, true);
}

std::unique_ptr<ByteSink> CreateOutput(const std::string& path, std::string& why)
{
    std::wstring wide = Wide(path);
    if (IsDirectory(wide)) {
        why = "Is a directory";
        return nullptr;
    }
    HANDLE file = CreateFileW(wide.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        why = Why(GetLastError());
        return nullptr;
    }
    return std::make_unique<HandleSink>(file, true);
}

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

// Ctrl-C or Ctrl-Break: the progress line goes, then the run ends as the
// system ends it.
BOOL WINAPI Interrupted(DWORD)
{
    if (ProgressLineShown()) {
        DWORD written = 0;
        WriteFile(GetStdHandle(STD_ERROR_HANDLE), ProgressEraser.data(),
                  static_cast<DWORD>(ProgressEraser.size()), &written, nullptr);
    }
    return FALSE;
}

#else

std::string Why(int error)
{
    return std::strerror(error);
}

class FdSource : public ByteSource {
public:
    explicit FdSource(int fd, bool owned = false) : fd_(fd), owned_(owned) {}
    ~FdSource() override
    {
        if (owned_)
            close(fd_);
    }

    std::size_t Read(char* buffer, std::size_t capacity) override
    {
        for (;;) {
            ssize_t got = read(fd_, buffer, capacity);
            if (got >= 0)
                return static_cast<std::size_t>(got);
            if (errno != EINTR) {
                failure_ = Why(errno);
                return 0;
            }
        }
    }
    std::string Failure() const override { return failure_; }
    std::uint64_t Size() const override
    {
        struct stat info;
        if (fstat(fd_, &info) != 0 || !S_ISREG(info.st_mode))
            return 0;
        return static_cast<std::uint64_t>(info.st_size);
    }

private:
    int fd_;
    bool owned_;
    std::string failure_;
};

class FdSink : public ByteSink {
public:
    explicit FdSink(int fd, bool owned = false) : fd_(fd), owned_(owned) {}
    ~FdSink() override
    {
        if (owned_)
            close(fd_);
    }

    bool Write(std::string_view bytes) override
    {
        while (!bytes.empty()) {
            ssize_t written = write(fd_, bytes.data(), bytes.size());
            if (written < 0) {
                if (errno == EINTR)
                    continue;
                failure_ = Why(errno);
                return false;
            }
            bytes.remove_prefix(static_cast<std::size_t>(written));
        }
        return true;
    }
    std::string Failure() const override { return failure_; }

private:
    int fd_;
    bool owned_;
    std::string failure_;
};

std::unique_ptr<ByteSource> OpenInput(const std::string& path, std::string& why)
{
    int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        why = Why(errno);
        return nullptr;
    }
    struct stat info;
    if (fstat(fd, &info) == 0 && S_ISDIR(info.st_mode)) {
        close(fd);
        why = Why(EISDIR);
        return nullptr;
    }
    return std::make_unique<FdSource>(fd, true);
}

std::unique_ptr<ByteSink> CreateOutput(const std::string& path, std::string& why)
{
    int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) {
        why = Why(errno);
        return nullptr;
    }
    return std::make_unique<FdSink>(fd, true);
}

// Ctrl-C: the progress line goes, then the run ends as the signal ends it.
void Interrupted(int signal)
{
    if (ProgressLineShown()) {
        ssize_t ignored = write(STDERR_FILENO, ProgressEraser.data(), ProgressEraser.size());
        (void)ignored;
    }
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

#endif

} // namespace

int main([[maybe_unused]] int argc, [[maybe_unused]] char** argv)
{
#ifdef _WIN32
    SetUnhandledExceptionFilter(Crashed);
    SetConsoleCtrlHandler(Interrupted, TRUE);
    std::vector<std::string> args = Arguments();
    HANDLE in = GetStdHandle(STD_INPUT_HANDLE);
    HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
    HANDLE err = GetStdHandle(STD_ERROR_HANDLE);
    HandleSource input(in);
    bool outConsole = IsConsole(out);
    bool errConsole = IsConsole(err);
    HandleSink outFile(out), errFile(err);
    ConsoleSink outTerminal(out), errTerminal(err);
    CalcIo io{input,
              outConsole ? static_cast<ByteSink&>(outTerminal) : outFile,
              errConsole ? static_cast<ByteSink&>(errTerminal) : errFile,
              outConsole,
              errConsole,
              1,
              OpenInput,
              CreateOutput};
#else
    std::vector<std::string> args(argv + 1, argv + argc);
    std::signal(SIGINT, Interrupted);
    FdSource input(STDIN_FILENO);
    FdSink output(STDOUT_FILENO), errors(STDERR_FILENO);
    CalcIo io{input, output,    errors,      isatty(STDOUT_FILENO) == 1, isatty(STDERR_FILENO) == 1,
              1,     OpenInput, CreateOutput};
#endif
    io.cores = std::thread::hardware_concurrency();
    return RunCalc(args, io);
}
