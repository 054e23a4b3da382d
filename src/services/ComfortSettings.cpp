/*
 * Keeps one checked copy of the comfort choices in memory and pushes the two that the engine needs
 * into its own statics. Current fills the copy from prefs on first use, Set writes prefs and copy
 * together, and both pass speed and text size through the same checks, so the copy holds only
 * listed values.
 */
#include "services/ComfortSettings.h"

#include <iterator>
#include <optional>

#include "engine/PanelAnimationHandler.h"
#include "engine/ui/Text.h"
#include "platform/PlayerPrefs.h"

namespace game {
namespace {

using platform::PlayerPrefs;

// Empty means prefs have not been read since the start or the last Reload.
std::optional<ComfortSettings>& Loaded() {
    static std::optional<ComfortSettings> loaded;
    return loaded;
}

// A stored speed off the steps (a hand-edited prefs file) falls back to the normal speed.
float KnownSpeed(float speed) {
    // Exact comparison works because 0.5, 0.75 and 1 have exact float forms; 0.6 matches none and
    // gives 1.
    for (float s : ComfortSettings::kSpeeds)
        if (s == speed) return s;
    return 1.0f;
}

// A stored step off the scale (a hand-edited prefs file) falls back to the normal size.
int KnownTextSize(int step) {
    return step >= 0 && step < static_cast<int>(std::size(ComfortSettings::kTextScales)) ? step : 0;
}

void PutInForce(const ComfortSettings& s) {
    engine::PanelAnimationHandler::reducedMotion = s.reducedMotion;
    // Needs a checked step, as the index is not tested here: step 2 gives 1.4, a 3 would read past
    // the table.
    engine::Text::sizeScale = ComfortSettings::kTextScales[static_cast<std::size_t>(s.textSize)];
    Loaded() = s;
}

}  // namespace

const ComfortSettings& ComfortSettings::Current() {
    if (!Loaded()) {
        ComfortSettings s;
        s.cues = PlayerPrefs::GetInt(kCuesKey, 0) != 0;
        s.reducedMotion = PlayerPrefs::GetInt(kReducedMotionKey, 0) != 0;
        s.relaxed = PlayerPrefs::GetInt(kRelaxedKey, 0) != 0;
        s.gameSpeed = KnownSpeed(PlayerPrefs::GetFloat(kGameSpeedKey, 1.0f));
        s.textSize = KnownTextSize(PlayerPrefs::GetInt(kTextSizeKey, 0));
        PutInForce(s);
    }
    return *Loaded();
}

void ComfortSettings::Set(const ComfortSettings& s) {
    PlayerPrefs::SetInt(kCuesKey, s.cues ? 1 : 0);
    PlayerPrefs::SetInt(kReducedMotionKey, s.reducedMotion ? 1 : 0);
    PlayerPrefs::SetInt(kRelaxedKey, s.relaxed ? 1 : 0);
    PlayerPrefs::SetFloat(kGameSpeedKey, KnownSpeed(s.gameSpeed));
    PlayerPrefs::SetInt(kTextSizeKey, KnownTextSize(s.textSize));
    ComfortSettings stored = s;
    stored.gameSpeed = KnownSpeed(s.gameSpeed);
    stored.textSize = KnownTextSize(s.textSize);
    PutInForce(stored);
}

void ComfortSettings::Reload() {
    // References handed out by Current() earlier are invalid from here on.
    Loaded().reset();
    engine::PanelAnimationHandler::reducedMotion = false;
    engine::Text::sizeScale = 1.0f;
}

}  // namespace game
