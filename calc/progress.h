// The progress line of a long run on a terminal: rows done, rate and the
// time left, rewritten in place on stderr at most twice a second.
#pragma once

#include <cstdint>
#include <ostream>

class Progress {
public:
    // `shown` false makes every call do nothing (a pipe, or --quiet). A run
    // shorter than `delaySeconds` shows no line at all.
    Progress(std::ostream& err, bool shown, double delaySeconds);

    // Update: `done` units of work so far, `fraction` of the whole (or a
    // negative value when the whole is not known).
    void Update(std::uint64_t done, double fraction);

    // Finish: clears the line.
    void Finish();

private:
    double Seconds() const;

    std::ostream& err_;
    bool shown_;
    double delay_;
    double start_;
    double lastShown_ = 0;
    bool written_ = false;
};
