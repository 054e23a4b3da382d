#include "art/SoundArt.h"

#include <array>
#include <map>
#include <memory>
#include <utility>

#include "platform/Log.h"

namespace game {
namespace {

struct ClipLook {
    std::string_view name;
    float seconds;
};

// Names and lengths of every clip of the game. The event sounds carry the names of their fields.
constexpr std::array kClips{
    // event sounds
    ClipLook{"buttonClick", 0.15f},
    ClipLook{"spiningSound", 3.0f},
    ClipLook{"spiningStopSound", 0.6f},
    ClipLook{"popUpSound", 0.3f},
    ClipLook{"itemClickSound", 0.12f},
    ClipLook{"ItemBuySound", 0.5f},
    ClipLook{"coinsAddSound", 0.6f},
    ClipLook{"gemsAddSound", 0.6f},
    ClipLook{"NoResourcesSound", 0.4f},
    ClipLook{"sparkelsSound", 0.8f},
    ClipLook{"starsAddSound", 0.5f},
    ClipLook{"starsShowSound", 0.5f},
    ClipLook{"addSupplies", 0.6f},
    ClipLook{"useSupplies", 0.4f},
    ClipLook{"IncreaseXP", 0.5f},
    ClipLook{"Happy", 1.0f},
    // music
    ClipLook{"bg_map", 48.0f},
    ClipLook{"bg_restorent1", 40.0f},
    ClipLook{"win_restorent1", 4.0f},
    ClipLook{"fail_restorent1", 3.5f},
    ClipLook{"bg_restorent2", 40.0f},
    ClipLook{"win_restorent2", 4.0f},
    ClipLook{"fail_restorent2", 3.5f},
    ClipLook{"bg_restorent3", 40.0f},
    ClipLook{"win_restorent3", 4.0f},
    ClipLook{"fail_restorent3", 3.5f},
    ClipLook{"bg_restorent4", 40.0f},
    ClipLook{"win_restorent4", 4.0f},
    ClipLook{"fail_restorent4", 3.5f},
    ClipLook{"bg_restorent5", 40.0f},
    ClipLook{"win_restorent5", 4.0f},
    ClipLook{"fail_restorent5", 3.5f},
    // customers
    ClipLook{"custmerArrive", 0.5f},
    ClipLook{"orderPopup", 0.3f},
    ClipLook{"custmerHappy0", 0.8f},
    ClipLook{"custmerHappy1", 0.7f},
    ClipLook{"custmerSad0", 0.9f},
    ClipLook{"custmerSad1", 0.8f},
    // waiter
    ClipLook{"itemTap", 0.1f},
    ClipLook{"itemPick", 0.2f},
    ClipLook{"itemDeliver", 0.35f},
    ClipLook{"itemIntoStation", 0.25f},
    ClipLook{"itemIntoDustbin", 0.4f},
    // kitchen
    ClipLook{"machineWorking", 1.5f},
    ClipLook{"juicerWorking", 1.5f},
    ClipLook{"cookerWorking", 1.2f},
    ClipLook{"trayPick", 0.15f},
    ClipLook{"sizzle", 2.0f},
    ClipLook{"cookDone", 0.4f},
    ClipLook{"burnDone", 0.8f},
};

constexpr float kUnknownSeconds = 0.2f;

const ClipLook* Find(std::string_view name) {
    for (const ClipLook& c : kClips)
        if (c.name == name) return &c;
    return nullptr;
}

}  // namespace

engine::AudioClipPtr SoundArt::Clip(std::string_view name) {
    static auto* made = new std::map<std::string, engine::AudioClipPtr, std::less<>>();
    if (auto it = made->find(name); it != made->end()) return it->second;
    auto clip = std::make_shared<engine::AudioClip>();
    clip->name = std::string(name);
    const ClipLook* look = Find(name);
    if (!look)
        platform::Log::Warning("SoundArt: no clip named \"" + clip->name + "\"; a short blip stands in");
    clip->length = look ? look->seconds : kUnknownSeconds;
    made->emplace(clip->name, clip);
    return clip;
}

bool SoundArt::Has(std::string_view name) { return Find(name) != nullptr; }

float SoundArt::Length(std::string_view name) {
    const ClipLook* look = Find(name);
    return look ? look->seconds : 0.0f;
}

std::vector<std::string_view> SoundArt::Names() {
    std::vector<std::string_view> out;
    for (const ClipLook& c : kClips) out.push_back(c.name);
    return out;
}

std::string SoundArt::TuneName(std::string_view mode, int restorent) {
    return std::string(mode) + "_restorent" + std::to_string(restorent);
}

}  // namespace game
