#pragma once
// std::from_chars / std::to_chars for float and double, also where the standard library lacks them
// (libc++ up to 19 has no floating-point from_chars, the WebAssembly toolchain's no to_chars either).
// The portable versions give the same text and values as libstdc++'s, which saves and replays rely on.
#include <charconv>
#include <concepts>

namespace platform {

template <class T>
concept FloatValue = std::same_as<T, float> || std::same_as<T, double>;

template <FloatValue T>
std::from_chars_result FloatFromChars(const char* first, const char* last, T& value);
// The shortest text that reads back exactly (the plain std::to_chars overload).
template <FloatValue T>
std::to_chars_result FloatToChars(char* first, char* last, T value);

namespace portable {  // always built, so every toolchain's tests compare them with the pinned texts
template <FloatValue T>
std::from_chars_result FromChars(const char* first, const char* last, T& value);
template <FloatValue T>
std::to_chars_result ToChars(char* first, char* last, T value);
}  // namespace portable

}  // namespace platform
