// The coroutine library of whichever C++ library the game is built with.
#pragma once

// The page's C++ library (libc++ 14) has only the experimental header, in a namespace of its
// own; the rules see one name for both.
#if __has_include(<coroutine>)
#include <coroutine>
namespace crunchlet::coro {
using std::coroutine_handle;
}  // namespace crunchlet::coro
#else
#include <experimental/coroutine>
namespace crunchlet::coro {
using std::experimental::coroutine_handle;
}  // namespace crunchlet::coro
#endif
