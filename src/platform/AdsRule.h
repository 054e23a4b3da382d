#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// Which of a run of attempts (loads, shows) a local service lets happen: every one, none, or every
// n-th (the n-th, the 2n-th, ...). Written in settings files as "always", "never" or "every N".
class AdsRule {
public:
    enum class Kind { Always, Never, EveryNth };

    static AdsRule Always() { return AdsRule(Kind::Always, 1); }
    static AdsRule Never() { return AdsRule(Kind::Never, 1); }
    static AdsRule EveryNth(int n);  // n below 1 reads as 1, which is Always

    // nullopt for anything but the three forms (case and surrounding blanks do not matter).
    static std::optional<AdsRule> Parse(std::string_view text);
    std::string Text() const;

    // Whether attempt number `attempt` (1 for the first) is one of those the rule lets happen.
    bool Hits(long long attempt) const;

    Kind kind() const { return kind_; }
    int n() const { return n_; }
    bool operator==(const AdsRule&) const = default;

private:
    AdsRule(Kind kind, int n) : kind_(kind), n_(n) {}
    Kind kind_;
    int n_;
};

}  // namespace platform
