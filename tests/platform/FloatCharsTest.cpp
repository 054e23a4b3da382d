/*
 * Pins how floats and doubles turn into text and back, for both the platform functions and their
 * portable counterparts. Two table tests run each value through both versions and demand identical
 * texts, error codes and read lengths. Where the standard library offers the same conversions, a
 * third test prints and re-reads many random and boundary values and compares the portable version
 * with it.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>

#include "platform/FloatChars.h"

namespace {

// Prints a value with the chosen version and returns the characters up to the returned end
// pointer, since no terminating null is relied on. The buffer has ample room: a long double text
// such as -2.2250738585072014e-308 takes 24 characters.
template <class T>
std::string Text(T v, bool portable) {
    char buf[64];
    const auto r = portable ? platform::portable::ToChars(buf, buf + sizeof buf, v)
                            : platform::FloatToChars(buf, buf + sizeof buf, v);
    EXPECT_EQ(r.ec, std::errc());
    return std::string(buf, r.ptr);
}

// Today's texts, which saves, dumps and recordings hold: every build must print exactly these.
TEST(FloatChars, PrintsThePinnedShortestTexts) {
    struct Case {
        double value;
        const char* text;
    };
    // The shorter of plain and exponent notation wins, and a tie goes to plain. 0.001 ties with
    // 1e-03 at five characters and stays plain; 0.0001 needs six against five for 1e-04, so it
    // switches; 0.00012 ties with 1.2e-04 at seven and stays plain.
    const Case doubles[] = {
        {0.0, "0"},
        {-0.0, "-0"},
        {1.0, "1"},
        {-2.5, "-2.5"},
        {0.1, "0.1"},
        {1.0 / 3.0, "0.3333333333333333"},
        {0.001, "0.001"},
        {0.0001, "1e-04"},
        {0.00012, "0.00012"},
        {123456.0, "123456"},
        {1e15, "1e+15"},
        {1234567890123456.0, "1234567890123456"},
        {1e21, "1e+21"},
        {123456789012345680000.0, "123456789012345683968"},
        {1e100, "1e+100"},
        {1.7976931348623157e308, "1.7976931348623157e+308"},
        {5e-324, "5e-324"},
        {2.2250738585072014e-308, "2.2250738585072014e-308"},
        {9007199254740993.0, "9007199254740992"},
        {0.30000000000000004, "0.30000000000000004"},
        {std::numeric_limits<double>::infinity(), "inf"},
        {-std::numeric_limits<double>::infinity(), "-inf"},
    };
    for (const auto& c : doubles) {
        EXPECT_EQ(Text(c.value, false), c.text);
        EXPECT_EQ(Text(c.value, true), c.text);
    }
    struct FloatCase {
        float value;
        const char* text;
    };
    // A large whole number in plain notation prints its exact value, not the shortest digits
    // padded with zeros: 8.589973e9f becomes 8589973504, ten characters against twelve for
    // 8.589973e+09. 16777217 is 2^24 + 1, which a float cannot hold, so it is already 16777216
    // before printing.
    const FloatCase floats[] = {
        {0.1f, "0.1"},
        {-0.0f, "-0"},
        {2.75f, "2.75"},
        {1.0f / 3.0f, "0.33333334"},
        {16777217.0f, "16777216"},
        {1e10f, "1e+10"},
        {3.4028235e38f, "3.4028235e+38"},
        {1e-45f, "1e-45"},
        {0.016666668f, "0.016666668"},
        {123.456f, "123.456"},
        {8.589973e9f, "8589973504"},
        {0.0002f, "2e-04"},
        {2e-5f, "2e-05"},
    };
    for (const auto& c : floats) {
        EXPECT_EQ(Text(c.value, false), c.text);
        EXPECT_EQ(Text(c.value, true), c.text);
    }
    char small[3];
    // 0.125 needs five characters and only three fit, so the call must report the shortage.
    EXPECT_EQ(platform::portable::ToChars(small, small + sizeof small, 0.125).ec, std::errc::value_too_large);
}

TEST(FloatChars, ReadsAsTheStandardDoes) {
    struct Case {
        const char* text;
        std::errc ec;
        int consumed;
        double value;
    };
    const double inf = std::numeric_limits<double>::infinity();
    // Reading stops at the first character that cannot continue the number: "1e" gives 1 and
    // leaves the e, "0x10" gives 0 and leaves the x. Leading spaces and a plus sign are refused.
    // An out-of-range number is still consumed whole, while "0e-400" is a true zero and no
    // underflow.
    const Case cases[] = {
        {"2.5", std::errc(), 3, 2.5},
        {"-0.125", std::errc(), 6, -0.125},
        {"1e3", std::errc(), 3, 1000.0},
        {"1E-2x", std::errc(), 4, 0.01},
        {".5", std::errc(), 2, 0.5},
        {"7.", std::errc(), 2, 7.0},
        {"1e", std::errc(), 1, 1.0},
        {"0x10", std::errc(), 1, 0.0},
        {"inf", std::errc(), 3, inf},
        {"-Infinity", std::errc(), 9, -inf},
        {"4.9e-324", std::errc(), 8, 5e-324},
        {"1e400", std::errc::result_out_of_range, 5, 0},
        {"-1e400", std::errc::result_out_of_range, 6, 0},
        {"1e-400", std::errc::result_out_of_range, 6, 0},
        {"0e-400", std::errc(), 6, 0.0},
        {"+1", std::errc::invalid_argument, 0, 0},
        {" 1", std::errc::invalid_argument, 0, 0},
        {"", std::errc::invalid_argument, 0, 0},
        {"-", std::errc::invalid_argument, 0, 0},
        {"e5", std::errc::invalid_argument, 0, 0},
    };
    for (const auto& c : cases) {
        const std::string text = c.text;
        for (bool portable : {false, true}) {
            // A value that no case expects, so the check below can tell that a failed read left
            // the output untouched.
            double v = -7.0;
            const auto r = portable ? platform::portable::FromChars(text.data(), text.data() + text.size(), v)
                                    : platform::FloatFromChars(text.data(), text.data() + text.size(), v);
            EXPECT_EQ(r.ec, c.ec) << text << (portable ? " (portable)" : "");
            if (r.ec != std::errc::invalid_argument) EXPECT_EQ(r.ptr - text.data(), c.consumed) << text;
            EXPECT_EQ(v, r.ec == std::errc() ? c.value : -7.0) << text;
        }
    }
    // A float rounds from the decimal text itself, not through a double.
    const struct {
        const char* text;
        std::errc ec;
        float value;
    } floats[] = {
        {"1.00000017881393432617187499", std::errc(), 1.0000001f},
        {"0.1", std::errc(), 0.1f},
        {"1e39", std::errc::result_out_of_range, 0},
        {"1e-46", std::errc::result_out_of_range, 0},
        {"1e-45", std::errc(), 1e-45f},
    };
    // The first text lies just below 1.000000178813934326171875, the midpoint between two
    // neighbouring floats, so it must round down to 1.0000001f. Read as a double first, it would
    // land exactly on the midpoint and then round to the even neighbour, 1.0000002f. 1e-45 is
    // above half the smallest float and rounds up to it; 1e-46 is below half and underflows.
    for (const auto& c : floats) {
        const std::string text = c.text;
        for (bool portable : {false, true}) {
            float v = -7.0f;
            const auto r = portable ? platform::portable::FromChars(text.data(), text.data() + text.size(), v)
                                    : platform::FloatFromChars(text.data(), text.data() + text.size(), v);
            EXPECT_EQ(r.ec, c.ec) << text;
            EXPECT_EQ(v, r.ec == std::errc() ? c.value : -7.0f) << text;
        }
    }
}

#if defined(__cpp_lib_to_chars)
// Where the standard library has them, the portable versions agree with it on any bits.
TEST(FloatChars, PortableMatchesTheStandardLibrary) {
    // A fixed seed gives the same values on every run, so a failure can be repeated.
    std::mt19937_64 rng(21);
    // An ASSERT inside the lambda leaves only the lambda, so the loops below carry on with the
    // next value after a mismatch.
    auto check = [](auto v) {
        using T = decltype(v);
        char a[64], b[64];
        const auto ra = std::to_chars(a, a + sizeof a, v);
        const auto rb = platform::portable::ToChars(b, b + sizeof b, v);
        const std::string sa(a, ra.ptr), sb(b, rb.ptr);
        ASSERT_EQ(sa, sb);
        T back1{}, back2{};
        const auto p1 = std::from_chars(sa.data(), sa.data() + sa.size(), back1);
        const auto p2 = platform::portable::FromChars(sb.data(), sb.data() + sb.size(), back2);
        ASSERT_EQ(p1.ec, p2.ec) << sa;
        // A NaN is unequal even to itself, so for NaN only the texts and error codes are compared.
        if (!std::isnan(v)) ASSERT_EQ(back1, back2) << sa;
    };
    for (int i = 0; i < 30000; ++i) {
        const std::uint64_t bits = rng();
        check(std::bit_cast<double>(bits));
        check(std::bit_cast<float>(static_cast<std::uint32_t>(bits)));
        // Values as the game holds them: timers, prices, positions.
        check(static_cast<float>(static_cast<int>(bits % 2000000) - 1000000) / 100.0f);
        // Covers 0 to 99999.999 in steps of a thousandth; the float line above covers -10000.00 to
        // 9999.99 in hundredths.
        check(static_cast<double>(bits % 100000000) / 1000.0);
    }
    for (int e = -330; e <= 310; ++e) {  // powers of two and ten, where the rounding interval is lopsided
        // The range runs past both ends of double on purpose: 10^-330 becomes zero and 10^310
        // becomes infinity.
        check(std::pow(10.0, e));
        check(std::ldexp(1.0, e * 3 + 10));
        // Integer division keeps these exponents between -82 and 77, inside the normal range of
        // float.
        check(std::ldexp(1.0f, e / 4));
    }
}
#endif

}  // namespace
