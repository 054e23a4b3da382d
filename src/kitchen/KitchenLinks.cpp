#include "kitchen/KitchenLinks.h"

#include "engine/Node.h"
#include "level/EprisodeManager.h"
#include "level/TutorialScript.h"
#include "platform/Log.h"

namespace game {

bool GamePlayStarted() {
    auto* level = EprisodeManager::Instance();
    return level && level->isGamePlayStart;
}

void TellTutorial(const std::string& step) {
    if (auto* tutorial = TutorialScript::Instance()) tutorial->CheckTutorial(step);
}

void PlayKitchenSound(engine::AudioSource* source, const engine::AudioClipPtr& clip) {
    if (!clip || !source) return;
    if (source->clip == clip && source->isPlaying()) return;
    source->clip = clip;
    source->loop = false;
    source->Play();
}

engine::AudioSource* OwnSoundPlayer(engine::Node* node) {
    if (auto* source = node->GetComponent<engine::AudioSource>()) return source;
    return node->AddComponent<engine::AudioSource>();
}

}  // namespace game
