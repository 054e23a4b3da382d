#pragma once

namespace platform {

// Whether this build may start threads. A page built without them loads over plain http from any
// address (shared memory needs a cross-origin isolated page); there the work of the background
// threads runs on the page's own loop instead.
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
inline constexpr bool kHasThreads = false;
#else
inline constexpr bool kHasThreads = true;
#endif

}  // namespace platform
