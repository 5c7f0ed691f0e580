// The batch program's streams and files in memory, for its tests: input
// from a string (given whole or in pieces), output into strings that the
// writer thread and the test may use at once.
#pragma once

#include <algorithm>
#include <condition_variable>
#include <iterator>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "calc/calc_cli.h"

// Input from `text`; Read gives at most `piece` bytes at a time, as a pipe
// does (0: as much as asked).
class StringSource : public ByteSource {
public:
    explicit StringSource(std::string text, std::size_t piece = 0)
        : text_(std::move(text)), piece_(piece)
    {}

    std::size_t Read(char* buffer, std::size_t capacity) override
    {
        std::size_t n = std::min(capacity, text_.size() - at_);
        if (piece_ != 0)
            n = std::min(n, piece_);
        text_.copy(buffer, n, at_);
        at_ += n;
        return n;
    }
    std::string Failure() const override { return failure_; }
    std::uint64_t Size() const override { return text_.size(); }

    // Makes every later Read fail with `why`.
    void FailWith(std::string why) { failure_ = std::move(why); }

private:
    std::string text_;
    std::size_t piece_;
    std::size_t at_ = 0;
    std::string failure_;
};

// Output kept as a string; after `failAfter` bytes writes fail.
class StringSink : public ByteSink {
public:
    explicit StringSink(std::size_t failAfter = std::string::npos) : failAfter_(failAfter) {}

    bool Write(std::string_view bytes) override
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (text_.size() + bytes.size() > failAfter_) {
            failure_ = "No space left on device";
            return false;
        }
        text_.append(bytes);
        grown_.notify_all();
        return true;
    }
    std::string Failure() const override
    {
        std::lock_guard<std::mutex> lock(mutex_);
        return failure_;
    }
    std::string Text() const
    {
        std::lock_guard<std::mutex> lock(mutex_);
        return text_;
    }
    // Waits until the text holds `wanted`; false after a minute.
    bool WaitFor(const std::string& wanted) const
    {
        std::unique_lock<std::mutex> lock(mutex_);
        return grown_.wait_for(lock, std::chrono::seconds(60),
                               [&] { return text_.find(wanted) != std::string::npos; });
    }

private:
    mutable std::mutex mutex_;
    mutable std::condition_variable grown_;
    std::string text_;
    std::size_t failAfter_;
    std::string failure_;
};

// A run of the program on in-memory streams and files.
struct Outcome {
    std::string out;
    std::string err;
    int status;
    std::map<std::string, std::string> written; // the files kept
    std::vector<std::string> dropped;           // the files begun and not kept
};

struct Setting {
    std::map<std::string, std::string> files;
    // The files of `files` that standard input and output are, if any.
    std::string inFile;
    std::string outFile;
    unsigned cores = 3;
    bool outIsTerminal = false;
    bool errIsTerminal = false;
    double progressDelaySeconds = 1.0;
};

inline Outcome RunProgram(const std::vector<std::string>& args, const std::string& in,
                          const Setting& setting = {})
{
    StringSource input(in);
    StringSink out, err;
    Outcome run;
    struct Created {
        std::shared_ptr<StringSink> sink = std::make_shared<StringSink>();
        bool kept = false;
    };
    std::map<std::string, std::shared_ptr<Created>> created;
    // A file's identity: its place among the files.
    auto idOf = [&](const std::string& path) -> std::optional<FileId> {
        auto it = setting.files.find(path);
        if (it == setting.files.end())
            return std::nullopt;
        return FileId{1, static_cast<std::uint64_t>(std::distance(setting.files.begin(), it))};
    };
    CalcIo io{input,
              out,
              err,
              setting.outIsTerminal,
              setting.errIsTerminal,
              setting.cores,
              [&](const std::string& path, std::string& why) -> std::unique_ptr<ByteSource> {
                  auto it = setting.files.find(path);
                  if (it == setting.files.end()) {
                      why = "No such file or directory";
                      return nullptr;
                  }
                  return std::make_unique<StringSource>(it->second);
              },
              [&](const std::string& path, std::string&) -> std::unique_ptr<OutputFile> {
                  struct Shared : OutputFile {
                      std::shared_ptr<Created> file;
                      bool Write(std::string_view bytes) override
                      {
                          return file->sink->Write(bytes);
                      }
                      std::string Failure() const override { return file->sink->Failure(); }
                      bool Keep() override { return file->kept = true; }
                  };
                  auto shared = std::make_unique<Shared>();
                  shared->file = created[path] = std::make_shared<Created>();
                  return shared;
              },
              idOf,
              idOf(setting.inFile),
              idOf(setting.outFile)};
    io.progressDelaySeconds = setting.progressDelaySeconds;
    run.status = RunCalc(args, io);
    run.out = out.Text();
    run.err = err.Text();
    for (const auto& [path, file] : created) {
        if (file->kept)
            run.written[path] = file->sink->Text();
        else
            run.dropped.push_back(path);
    }
    return run;
}
