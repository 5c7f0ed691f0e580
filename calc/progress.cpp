// Compiled without the Shift-JIS execution charset: <chrono> has a text
// with no Shift-JIS form. This file holds no Japanese text.
#include "calc/progress.h"

#include <chrono>
#include <cstdio>
#include <string>

namespace {
constexpr double ShowEverySeconds = 0.5;
} // namespace

Progress::Progress(std::ostream& err, bool shown, double delaySeconds)
    : err_(err), shown_(shown), delay_(delaySeconds)
{
    start_ = Seconds();
}

double Progress::Seconds() const
{
    using Clock = std::chrono::steady_clock;
    return std::chrono::duration<double>(Clock::now().time_since_epoch()).count();
}

void Progress::Update(std::uint64_t done, double fraction)
{
    if (!shown_)
        return;
    double now = Seconds();
    double elapsed = now - start_;
    if (elapsed < delay_ || (written_ && now - lastShown_ < ShowEverySeconds))
        return;
    lastShown_ = now;
    char line[160];
    int length =
        std::snprintf(line, sizeof line, "\r%llu done, %.0f/s",
                      static_cast<unsigned long long>(done), static_cast<double>(done) / elapsed);
    std::string text(line, static_cast<std::size_t>(length > 0 ? length : 0));
    if (fraction > 0 && fraction <= 1) {
        double left = elapsed / fraction - elapsed;
        std::snprintf(line, sizeof line, ", %.0f%%, %d:%02d left", fraction * 100,
                      static_cast<int>(left) / 60, static_cast<int>(left) % 60);
        text += line;
    }
    err_ << text << "   " << std::flush;
    written_ = true;
}

void Progress::Finish()
{
    if (written_)
        err_ << "\r" << std::string(70, ' ') << "\r" << std::flush;
    written_ = false;
}
