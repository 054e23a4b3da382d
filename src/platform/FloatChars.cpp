#include "platform/FloatChars.h"

#include <fast_float/fast_float.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>

namespace platform {
namespace portable {
namespace {

template <class T>
std::from_chars_result Parse(const char* first, const char* last, T& value) {
    T parsed{};
    const auto r = fast_float::from_chars(first, last, parsed);
    if (r.ec != std::errc()) return {r.ptr, r.ec};
    const char* p = first + (first != last && *first == '-');
    const bool special = p != last && (*p == 'i' || *p == 'I' || *p == 'n' || *p == 'N');
    // fast_float rounds overflow to infinity and underflow to zero; std::from_chars reports both.
    if (!special && std::isinf(parsed)) return {r.ptr, std::errc::result_out_of_range};
    if (parsed == T(0)) {
        for (; p != r.ptr && *p != 'e' && *p != 'E'; ++p)
            if (*p >= '1' && *p <= '9') return {r.ptr, std::errc::result_out_of_range};
    }
    value = parsed;
    return {r.ptr, std::errc()};
}

template <class T>
bool ReadsBack(const char* text, T value) {
    T back{};
    const auto r = Parse(text, text + std::strlen(text), back);
    return r.ec == std::errc() && back == value;
}

// The shortest decimal digits of value that read back exactly, closest to value among those:
// digits[0].digits[1..] times 10^exponent.
template <class T>
int ShortestDigits(T value, char* digits, int& exponent) {
    constexpr int kMaxDigits = std::numeric_limits<T>::max_digits10;
    char text[48];
    for (int n = 1; n <= kMaxDigits; ++n) {
        std::snprintf(text, sizeof text, "%.*e", n - 1, double(value));
        for (char* q = text; *q; ++q)
            if (*q == ',') *q = '.';  // whatever the locale's decimal point
        unsigned long long mantissa = 0;
        const char* p = text;
        for (; *p != 'e'; ++p)
            if (*p >= '0' && *p <= '9') mantissa = mantissa * 10 + unsigned(*p - '0');
        int scale = std::atoi(p + 1) - (n - 1);  // value ~ mantissa * 10^scale
        if (!ReadsBack(text, value)) {
            // The correctly rounded n digits may fall just outside the interval that reads back when
            // it is lopsided (at a power of two) while the next n-digit decimal on the other side does not.
            double near = 0;
            Parse(text, text + std::strlen(text), near);
            const unsigned long long other = double(value) > near ? mantissa + 1 : mantissa - 1;
            std::snprintf(text, sizeof text, "%llue%d", other, scale);
            if (other == 0 || !ReadsBack(text, value)) continue;
            mantissa = other;
        }
        while (mantissa % 10 == 0) {
            mantissa /= 10;
            ++scale;
        }
        const int count = std::snprintf(digits, 24, "%llu", mantissa);
        exponent = scale + count - 1;
        return count;
    }
    return 0;  // not reached: max_digits10 digits always read back
}

template <class T>
std::to_chars_result Format(char* first, char* last, T value) {
    char out[64];
    int len = 0;
    auto put = [&](char c) { out[len++] = c; };
    if (std::signbit(value)) put('-');
    if (std::isnan(value)) {
        std::memcpy(out + len, "nan", 3);
        len += 3;
    } else if (std::isinf(value)) {
        std::memcpy(out + len, "inf", 3);
        len += 3;
    } else if (value == T(0)) {
        put('0');
    } else {
        char digits[24];
        int exponent = 0;
        const int n = ShortestDigits(std::fabs(value), digits, exponent);
        // Scientific: d[.ddd]e±XX with at least two exponent digits.
        const int absExp = exponent < 0 ? -exponent : exponent;
        const int sciLen = n + (n > 1) + 2 + (absExp >= 100 ? 3 : 2);
        // Fixed: the digits with the point placed, zeros padded where needed.
        const int fixedLen = exponent >= n - 1 ? exponent + 1 : exponent >= 0 ? n + 1 : n + 1 - exponent;
        if (fixedLen <= sciLen) {
            if (exponent >= n - 1) {
                // A whole number wider than its shortest digits prints exactly, as printf's %.0f does.
                char whole[48];  // fixed wins only while it is no longer than scientific
                std::snprintf(whole, sizeof whole, "%.0f", double(std::fabs(value)));
                const int w = int(std::strlen(whole));
                std::memcpy(out + len, whole, w);
                len += w;
            } else if (exponent >= 0) {
                for (int i = 0; i < n; ++i) {
                    put(digits[i]);
                    if (i == exponent) put('.');
                }
            } else {
                put('0');
                put('.');
                for (int i = 1; i < -exponent; ++i) put('0');
                for (int i = 0; i < n; ++i) put(digits[i]);
            }
        } else {
            put(digits[0]);
            if (n > 1) put('.');
            for (int i = 1; i < n; ++i) put(digits[i]);
            put('e');
            put(exponent < 0 ? '-' : '+');
            if (absExp >= 100) put(char('0' + absExp / 100));
            put(char('0' + absExp / 10 % 10));
            put(char('0' + absExp % 10));
        }
    }
    if (last - first < len) return {last, std::errc::value_too_large};
    std::memcpy(first, out, std::size_t(len));
    return {first + len, std::errc()};
}

}  // namespace

template <FloatValue T>
std::from_chars_result FromChars(const char* first, const char* last, T& value) {
    return Parse(first, last, value);
}
template <FloatValue T>
std::to_chars_result ToChars(char* first, char* last, T value) {
    return Format(first, last, value);
}

}  // namespace portable

template <FloatValue T>
std::from_chars_result FloatFromChars(const char* first, const char* last, T& value) {
#if defined(__cpp_lib_to_chars)
    return std::from_chars(first, last, value);
#else
    return portable::FromChars(first, last, value);
#endif
}

template <FloatValue T>
std::to_chars_result FloatToChars(char* first, char* last, T value) {
#if defined(__cpp_lib_to_chars)
    return std::to_chars(first, last, value);
#else
    return portable::ToChars(first, last, value);
#endif
}

template std::from_chars_result FloatFromChars(const char*, const char*, float&);
template std::from_chars_result FloatFromChars(const char*, const char*, double&);
template std::to_chars_result FloatToChars(char*, char*, float);
template std::to_chars_result FloatToChars(char*, char*, double);
template std::from_chars_result portable::FromChars(const char*, const char*, float&);
template std::from_chars_result portable::FromChars(const char*, const char*, double&);
template std::to_chars_result portable::ToChars(char*, char*, float);
template std::to_chars_result portable::ToChars(char*, char*, double);

}  // namespace platform
