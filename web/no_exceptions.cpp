// Debian's wasm32 C++ runtime has no exceptions. A throw ends the module, as
// an uncaught exception ends a program; none is thrown on the way of a
// command (the pages look up only the fields they have).
#include <cstddef>
#include <cstdlib>

extern "C" void* __cxa_allocate_exception(std::size_t)
{
    std::abort();
}

extern "C" void __cxa_throw(void*, void*, void (*)(void*))
{
    std::abort();
}
