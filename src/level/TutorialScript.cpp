#include "level/TutorialScript.h"

#include "data/GameManager.h"
#include "engine/Scene.h"
#include "platform/Log.h"

namespace game {

engine::Ref<TutorialScript> TutorialScript::instance;

TutorialScript* TutorialScript::Instance() {
    if (!instance) instance = engine::FindObjectOfType<TutorialScript>();
    return instance.get();
}

void TutorialScript::Awake() {
    if (instance && instance.get() != this) {
        platform::Log::Warning("TutorialScript: a second tutorial in the scene removes itself");
        node()->Destroy();
        return;
    }
    instance = this;
    GameManager::Instance()->isInTutorial = false;
}

void TutorialScript::OnDestroy() {
    if (instance.get() == this) instance = nullptr;
}

void TutorialScript::StartTutorial() { started = true; }

void TutorialScript::CheckTutorial(const std::string& name) { reported.push_back(name); }

}  // namespace game
