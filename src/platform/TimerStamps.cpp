/*
 * Measures the time since a stamp from two preference entries: the wall-clock time under the key,
 * and real time tagged with the boot id under the key plus "Real". ElapsedMs uses the real entry
 * while its boot id matches and it does not lie ahead of real time. Otherwise it measures by the
 * wall clock and writes a new real entry, so the next call in the same boot no longer depends on
 * the wall clock.
 */
#include "platform/TimerStamps.h"

#include <charconv>
#include <string>

#include "platform/Counters.h"
#include "platform/PlayerPrefs.h"
#include "platform/WallClock.h"

namespace platform {
namespace {

std::string RealKey(std::string_view key) { return std::string(key) + "Real"; }

bool ParseInt(std::string_view text, int64_t& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    // The whole text has to be a number: "12a" stops at the 'a' and is refused.
    return !text.empty() && ec == std::errc() && end == text.data() + text.size();
}

// "BOOTID MS": the real time of the stamp on that start of the machine.
bool RealStamp(std::string_view key, int64_t& ms) {
    const std::string text = PlayerPrefs::GetString(RealKey(key));
    // Split at the last space, so a boot id with spaces in it would still be compared whole.
    const size_t space = text.rfind(' ');
    if (space == std::string::npos || std::string_view(text).substr(0, space) != WallClock::BootId())
        return false;
    return ParseInt(std::string_view(text).substr(space + 1), ms);
}

void SetRealStamp(std::string_view key, int64_t ms) {
    PlayerPrefs::SetString(RealKey(key), WallClock::BootId() + " " + std::to_string(ms));
}

}  // namespace

void TimerStamps::StampNow(std::string_view key) {
    PlayerPrefs::SetString(key, std::to_string(WallClock::NowMs()));
    SetRealStamp(key, WallClock::RealMs());
}

int64_t TimerStamps::WallStamp(std::string_view key, bool* ok) {
    int64_t ms = 0;
    const bool good = ParseInt(PlayerPrefs::GetString(key, "0"), ms);
    if (ok) *ok = good;
    return good ? ms : 0;
}

int64_t TimerStamps::ElapsedMs(std::string_view key) {
    const int64_t real = WallClock::RealMs();
    int64_t stamped = 0;
    if (RealStamp(key, stamped) && real >= stamped) return DifferenceSaturating(real, stamped);
    const int64_t now = WallClock::NowMs();
    // With real at 10000 and 4000 elapsed by the wall clock, the real stamp is back-dated to 6000,
    // so the next call goes on from 4000 instead of from 0.
    int64_t elapsed = DifferenceSaturating(now, WallStamp(key));
    // A stamp of 5000 at a clock of 3000 gives -2000: the stamp is rewritten to 3000 and the count
    // starts at 0.
    if (elapsed < 0) {
        PlayerPrefs::SetString(key, std::to_string(now));
        elapsed = 0;
    }
    // From here on this start of the machine measures the timer in real time.
    SetRealStamp(key, DifferenceSaturating(real, elapsed));
    return elapsed;
}

}  // namespace platform
