// Coroutine: the standard coroutine names (std::coroutine_handle, std::suspend_always,
// std::suspend_never) for every library the game is built with. Include this instead of
// <coroutine>: the browser build's libc++ 13 has only <experimental/coroutine>, whose names are
// brought into std here; its compiler (clang 14) still looks the promise machinery up in
// std::experimental, so nothing else needs to change.
#pragma once

#if __has_include(<coroutine>)
#include <coroutine>
#else
#include <experimental/coroutine>
namespace std {
using std::experimental::coroutine_handle;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace std
#endif
