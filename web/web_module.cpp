// The WebAssembly module's C interface for the page's script: one buffer in
// each direction. The script writes a request into kw_buffer (room for at
// least its length) and reads the answer of kw_press or kw_describe at
// kw_answer.
#include <string>

#include "web/web_pages.h"

namespace {
std::string& Request()
{
    static std::string request;
    return request;
}
std::string& Answer()
{
    static std::string answer;
    return answer;
}
WebPages& Pages()
{
    static WebPages pages;
    return pages;
}
} // namespace

#define KW_EXPORT(name) extern "C" __attribute__((export_name(#name)))

// Room for a request of `size` bytes.
KW_EXPORT(kw_buffer) char* kw_buffer(int size)
{
    Request().resize(static_cast<std::size_t>(size));
    return Request().data();
}

KW_EXPORT(kw_answer) const char* kw_answer()
{
    return Answer().data();
}

// WebPages::Press on the first `length` bytes of the buffer; the length of
// the answer.
KW_EXPORT(kw_press) int kw_press(int length)
{
    Answer() =
        Pages().Press(std::string_view(Request()).substr(0, static_cast<std::size_t>(length)));
    return static_cast<int>(Answer().size());
}

KW_EXPORT(kw_describe) int kw_describe()
{
    Answer() = WebPages::Describe();
    return static_cast<int>(Answer().size());
}
