# Compiling for the browser: WebAssembly with the WASI C library, from
# Debian's clang 22 and its wasm32 libc++ (no download of any toolchain).
# CMake knows no WASI platform, so the system is Generic.
set(CMAKE_SYSTEM_NAME Generic)
set(CMAKE_SYSTEM_PROCESSOR wasm32)
set(CMAKE_C_COMPILER clang-22)
set(CMAKE_CXX_COMPILER clang++-22)
set(CMAKE_AR llvm-ar)
set(CMAKE_RANLIB llvm-ranlib)
# Debian keeps the headers and libraries under wasm32-wasi, not wasm32-wasip1,
# and clang 22 calls that triple deprecated.
set(CMAKE_C_COMPILER_TARGET wasm32-wasi)
set(CMAKE_CXX_COMPILER_TARGET wasm32-wasi)
set(CMAKE_C_FLAGS_INIT "-Wno-deprecated")
set(CMAKE_CXX_FLAGS_INIT "-Wno-deprecated")
# binaryen's wasm-opt, when installed, would rewrite the module after linking:
# the same bytes on every machine rather than on those without it.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-Wl,--strip-all --no-wasm-opt")
# No program runs on the build machine: probe with libraries.
set(CMAKE_TRY_COMPILE_TARGET_TYPE STATIC_LIBRARY)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
