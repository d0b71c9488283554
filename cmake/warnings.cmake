set(TESSARO_WARNINGS -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wold-style-cast -Wcast-align
    -Woverloaded-virtual -Wimplicit-fallthrough)
if(TESSARO_WERROR)
  list(APPEND TESSARO_WARNINGS -Werror)
endif()
# GCC's flow analysis misreads sanitizer-instrumented standard-library code (std::function,
# <regex>) as using uninitialised values; the warning is kept in every other build.
if(TESSARO_SANITIZE AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  list(APPEND TESSARO_WARNINGS -Wno-maybe-uninitialized)
endif()
# The browser build's libc++ 13 has only <experimental/coroutine> (engine/core/coroutine.h), whose
# every use clang 14 calls deprecated; the warning says nothing the header does not.
if(EMSCRIPTEN)
  list(APPEND TESSARO_WARNINGS -Wno-deprecated-experimental-coroutine)
endif()
