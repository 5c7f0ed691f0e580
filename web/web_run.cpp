#include "web/web_run.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "calc/calc_cli.h"
#include "calc/errors.h"
#include "web/web_pages.h"

namespace {

// Where the page puts what the program writes.
enum class Stream { Out = 1, Err = 2, Chart = 3, Failure = 4 };

extern "C" {
__attribute__((import_module("kestrova"), import_name("read"))) int KwRead(char* buffer,
                                                                           int capacity);
__attribute__((import_module("kestrova"), import_name("write"))) void
KwWrite(int stream, const char* bytes, int length);
}

void Write(Stream stream, std::string_view bytes)
{
    KwWrite(static_cast<int>(stream), bytes.data(), static_cast<int>(bytes.size()));
}

// The user's file, read through the page as the program asks for it.
class PageSource : public ByteSource {
public:
    std::size_t Read(char* buffer, std::size_t capacity) override
    {
        constexpr std::size_t MostAtOnce = 1 << 30;
        return static_cast<std::size_t>(
            KwRead(buffer, static_cast<int>(std::min(capacity, MostAtOnce))));
    }
    std::string Failure() const override { return std::string(); }
};

// A stream of the page: it takes every write.
class PageSink : public OutputFile {
public:
    explicit PageSink(Stream stream) : stream_(stream) {}
    bool Write(std::string_view bytes) override
    {
        ::Write(stream_, bytes);
        return true;
    }
    std::string Failure() const override { return std::string(); }
    bool Keep() override { return true; }

private:
    Stream stream_;
};

// No standard input: the page always names the file.
class NoInput : public ByteSource {
public:
    std::size_t Read(char*, std::size_t) override { return 0; }
    std::string Failure() const override { return std::string(); }
};

} // namespace

void EndWithFailure(std::string_view message, bool usage)
{
    Write(Stream::Failure, FailureText(message, usage));
    std::_Exit(CalcFailed);
}

int RunBatch(std::string_view request)
{
    NoInput in;
    PageSink out(Stream::Out);
    PageSink err(Stream::Err);
    CalcIo io{in,
              out,
              err,
              false,
              false,
              1,
              [](const std::string&, std::string&) -> std::unique_ptr<ByteSource> {
                  return std::make_unique<PageSource>();
              },
              [](const std::string&, std::string&) -> std::unique_ptr<OutputFile> {
                  return std::make_unique<PageSink>(Stream::Chart);
              }};
    const std::vector<std::string_view> parts = NulParts(request);
    return RunCalc(std::vector<std::string>(parts.begin(), parts.end()), io);
}
