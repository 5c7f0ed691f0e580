// Where the commands of a page keep what they hold from one step to the
// next: the page window they work on and, on the Erlang C page, the frame's
// field texts and its last message.
//
// The windowed program has one thread, and each page's state is one variable
// of the process, which the page handler and the shell set. On the in-memory
// page (the batch program, the command tests) every worker thread runs pages
// of its own and keeps their states in a context that it owns for as long as
// it runs (a Scope, on its own stack). The thread holds nothing but a
// pointer to it: with the static MinGW-w64 runtime, a thread_local object
// with a destructor is destroyed at thread exit in no fixed order with the
// release of the thread's storage, and the page list and frame texts once
// kept so crashed the batch program.
#pragma once

#include <cstdlib>

#include "pageops/page_ops.h"

template <typename State>
class PageState {
public:
    // The state of the commands that run on this thread. On the in-memory
    // page a thread with no Scope has none, and the call ends the process.
    static State& Get()
    {
#if KESTROVA_WINDOWED_PAGES
        return process_;
#else
        if (bound_ == nullptr)
            std::abort();
        return *bound_;
#endif
    }

#if !KESTROVA_WINDOWED_PAGES
    // For its life, the commands that run on the thread that made it keep
    // their State in it; the state it replaced comes back after it.
    class Scope {
    public:
        Scope() : previous_(bound_) { bound_ = &state_; }
        ~Scope() { bound_ = previous_; }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        State state_{};
        State* previous_;
    };
#endif

private:
#if KESTROVA_WINDOWED_PAGES
    static inline State process_{};
#else
    static inline thread_local State* bound_ = nullptr;
#endif
};
