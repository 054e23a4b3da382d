#pragma once
#include <concepts>
#include <limits>

namespace game {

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

}  // namespace game
