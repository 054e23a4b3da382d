#pragma once
// The wasm build runs the tests under node, which has no fork, no processes to start, no FIFOs and
// takes the time zone from the host, not TZ: a test that needs one skips there, saying which.
#include <gtest/gtest.h>

#if defined(__EMSCRIPTEN__)
#define SZ_SKIP_UNDER_WASM(needs) GTEST_SKIP() << "needs " needs ", which the wasm build under node lacks"
#else
#define SZ_SKIP_UNDER_WASM(needs) static_cast<void>(0)
#endif

namespace testutil {
// For one case of a table that needs what node lacks (the rest of the table still runs).
#if defined(__EMSCRIPTEN__)
inline constexpr bool kUnderWasm = true;
#else
inline constexpr bool kUnderWasm = false;
#endif
}  // namespace testutil
