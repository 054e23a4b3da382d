/*
 * Reads, prints and applies a rule for which attempts an ad is due: always, never or every nth.
 */
#include "platform/AdsRule.h"

#include <cctype>
#include <charconv>

namespace platform {
namespace {

// The cast to unsigned char is needed, since tolower is undefined for negative char values.
std::string Lower(std::string_view text) {
    std::string out;
    for (char c : text) out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Returns a view into the caller's text, which must outlive it.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

}  // namespace

// Folding 1 and below into Always means rules made here have n of at least 2, so Hits never
// divides by zero for them.
AdsRule AdsRule::EveryNth(int n) { return n <= 1 ? Always() : AdsRule(Kind::EveryNth, n); }

// " Every 3 " is accepted, while "every3", "every 3x" and "every 0" give nullopt.
std::optional<AdsRule> AdsRule::Parse(std::string_view text) {
    const std::string lower = Lower(Trim(text));
    if (lower == "always") return Always();
    if (lower == "never") return Never();
    constexpr std::string_view kEvery = "every";
    if (lower.rfind(kEvery, 0) != 0) return std::nullopt;
    std::string_view rest = Trim(std::string_view(lower).substr(kEvery.size()));
    if (rest.empty() || rest.size() == lower.size() - kEvery.size()) return std::nullopt;  // "everyN"
    int n = 0;
    auto [end, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), n);
    if (ec != std::errc() || end != rest.data() + rest.size() || n < 1) return std::nullopt;
    return EveryNth(n);
}

std::string AdsRule::Text() const {
    switch (kind_) {
        case Kind::Always:
            return "always";
        case Kind::Never:
            return "never";
        case Kind::EveryNth:
            return "every " + std::to_string(n_);
    }
    return "always";
}

// Attempts count from 1: "every 3" hits 3, 6 and 9, but not 0.
bool AdsRule::Hits(long long attempt) const {
    switch (kind_) {
        case Kind::Always:
            return true;
        case Kind::Never:
            return false;
        case Kind::EveryNth:
            return attempt > 0 && attempt % n_ == 0;
    }
    return true;
}

}  // namespace platform
