#pragma once
#include <concepts>
#include <limits>

namespace platform {

// Adds `amount` (which may be negative) to a stored count or balance, stopping at the limits of its
// type instead of wrapping: a long career or an edited save must never turn a balance negative.
template <std::integral T, std::integral A>
constexpr T& AddSaturating(T& counter, A amount) {
    T sum{};
    if (__builtin_add_overflow(counter, amount, &sum))
        sum = amount > 0 ? std::numeric_limits<T>::max() : std::numeric_limits<T>::min();
    counter = sum;
    return counter;
}

// Takes `amount` off a stored balance, stopping at the limits of its type (a price read from an
// edited save may be negative or huge).
template <std::integral T, std::integral A>
constexpr T& SubtractSaturating(T& counter, A amount) {
    T diff{};
    if (__builtin_sub_overflow(counter, amount, &diff))
        diff = amount < 0 ? std::numeric_limits<T>::max() : std::numeric_limits<T>::min();
    counter = diff;
    return counter;
}

// a + b and a - b of two stored values (time stamps, scores), stopping at the limits of T.
template <std::integral T>
constexpr T SumSaturating(T a, T b) {
    return AddSaturating(a, b);
}
template <std::integral T>
constexpr T DifferenceSaturating(T a, T b) {
    return SubtractSaturating(a, b);
}

}  // namespace platform
