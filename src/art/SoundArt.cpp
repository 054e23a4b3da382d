/*
 * Hands out clips that carry a name, a length and a sample rate but no samples, and returns the
 * first one made for a name on later calls; the other lookups pass straight through to Sounds.
 */
#include "art/SoundArt.h"

#include <map>
#include <memory>
#include <utility>

#include "art/Sounds.h"
#include "platform/Log.h"

namespace game {
namespace {

constexpr float kUnknownSeconds = 0.2f;

}  // namespace

engine::AudioClipPtr SoundArt::Clip(std::string_view name) {
    static auto* made = new std::map<std::string, engine::AudioClipPtr, std::less<>>();
    if (auto it = made->find(name); it != made->end()) return it->second;
    auto clip = std::make_shared<engine::AudioClip>();
    clip->name = std::string(name);
    const float length = Sounds::Length(name);
    if (length <= 0)
        platform::Log::Warning("SoundArt: no clip named \"" + clip->name + "\"; a short blip stands in");
    clip->length = length > 0 ? length : kUnknownSeconds;
    clip->sampleRate = Sounds::kSampleRate;
    made->emplace(clip->name, clip);
    return clip;
}

bool SoundArt::Has(std::string_view name) { return Sounds::Has(name); }

float SoundArt::Length(std::string_view name) { return Sounds::Length(name); }

std::vector<std::string_view> SoundArt::Names() {
    std::vector<std::string_view> out;
    // The views point into the static vector inside Sounds::Names, so they stay valid after this
    // call.
    for (const std::string& n : Sounds::Names()) out.push_back(n);
    return out;
}

std::string SoundArt::TuneName(std::string_view mode, int restorent) {
    return std::string(mode) + "_restorent" + std::to_string(restorent);
}

}  // namespace game
