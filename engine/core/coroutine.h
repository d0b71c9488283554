#pragma once

// The coroutine types by one name in every build: the standard header where the library has it,
// the experimental one of older libc++ (the browser build's libc++ 13) where it does not.
#if __has_include(<coroutine>)
#include <coroutine>
namespace coro = std;
#else
#include <experimental/coroutine>
namespace coro = std::experimental;
#endif
