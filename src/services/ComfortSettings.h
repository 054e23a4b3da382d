#pragma once
#include <string_view>

namespace game {

// The comfort and accessibility choices of the settings panel, kept in prefs. All off by default,
// so a game nobody set up plays and looks as it always did.
struct ComfortSettings {
    bool cues = false;           // patience as a number too, burnt and cooked items marked by a symbol
    bool reducedMotion = false;  // no bouncing panels, shorter flights, puffs that do not rise
    bool relaxed = false;        // customers wait twice as long, the clock is no threat
    float gameSpeed = 1.0f;      // the level's clock; below 1 for players who need more time
    int textSize = 0;            // a step of kTextScales: every drawn text that much larger

    // The choices in force: read from prefs on first use, then kept in memory.
    static const ComfortSettings& Current();
    // Stores `s` in prefs and puts it in force (also for the engine's panel animation).
    static void Set(const ComfortSettings& s);
    // Drops the copy in memory: the next Current() reads prefs again (tests, a new data directory).
    static void Reload();

    // A level played under these choices earns relaxed stars, which do not open restaurants.
    bool EasesTheRules() const { return relaxed || gameSpeed < 1.0f; }
    // Patience in seconds for a customer whose normal patience is `seconds`.
    int Patience(int seconds) const { return relaxed ? seconds * 2 : seconds; }

    // The speeds the settings switch steps through, slowest first.
    static constexpr float kSpeeds[] = {0.5f, 0.75f, 1.0f};

    // The text sizes the settings switch steps through, normal first.
    static constexpr float kTextScales[] = {1.0f, 1.2f, 1.4f};

    static constexpr std::string_view kCuesKey = "comfortCues";
    static constexpr std::string_view kReducedMotionKey = "comfortReducedMotion";
    static constexpr std::string_view kRelaxedKey = "comfortRelaxed";
    static constexpr std::string_view kGameSpeedKey = "comfortGameSpeed";
    static constexpr std::string_view kTextSizeKey = "comfortTextSize";
};

}  // namespace game
