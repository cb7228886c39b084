#pragma once

// The coroutine library types under one name for both standard libraries the game builds with:
// the native one has <coroutine>, the browser's (libc++ 13) only <experimental/coroutine>, which
// the same compiler support drives.
#if __has_include(<coroutine>)
#include <coroutine>
namespace engine::co {
using std::coroutine_handle;
using std::suspend_always;
using std::suspend_never;
}  // namespace engine::co
#else
#include <experimental/coroutine>
namespace engine::co {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace engine::co
#endif
