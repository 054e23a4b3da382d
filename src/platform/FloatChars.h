#pragma once
// std::from_chars / std::to_chars for float and double, also where the standard library lacks them
// (libc++ up to 19 has no floating-point from_chars, the WebAssembly toolchain's no to_chars either).
// The portable versions give the same text and values as libstdc++'s, which saves and replays rely on.
#include <charconv>

namespace platform {

std::from_chars_result FloatFromChars(const char* first, const char* last, float& value);
std::from_chars_result FloatFromChars(const char* first, const char* last, double& value);
// The shortest text that reads back exactly (the plain std::to_chars overload).
std::to_chars_result FloatToChars(char* first, char* last, float value);
std::to_chars_result FloatToChars(char* first, char* last, double value);

namespace portable {  // always built, so every toolchain's tests compare them with the pinned texts
std::from_chars_result FromChars(const char* first, const char* last, float& value);
std::from_chars_result FromChars(const char* first, const char* last, double& value);
std::to_chars_result ToChars(char* first, char* last, float value);
std::to_chars_result ToChars(char* first, char* last, double value);
}  // namespace portable

}  // namespace platform
