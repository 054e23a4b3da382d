#include "services/AssetsLoadingScript.h"

#include <algorithm>

#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "platform/PlayerPrefs.h"
#include "services/ConsentScript.h"

namespace game {

void AssetsLoadingScript::Start() {
    if (platform::PlayerPrefs::GetInt(ConsentScript::kConsentKey) > 0) StartLoading();
}

void AssetsLoadingScript::StartLoading() {
    if (started_) return;  // the consent step and the start may both ask
    started_ = true;
    if (FillBar) FillBar->fillAmount = 0;
    StartRoutine(Loading());
}

engine::Routine AssetsLoadingScript::Loading() {
    if (ShowText && !Instructions.empty()) ShowText->text = Instructions[0];
    co_await engine::Wait(kWait);
    async = engine::SceneManager::LoadSceneAsync(sceneToLoad);
}

void AssetsLoadingScript::Update() {
    if (!started_ || !FillBar) return;
    // The bar moves steadily: the first share over the wait before the load, the rest with the load's
    // progress, and it glides to each new value instead of jumping; it never runs back.
    waited_ += engine::Time::deltaTime;
    const float target = async ? kWaitShare + (1 - kWaitShare) * async->ShownProgress()
                               : kWaitShare * std::min(1.0f, waited_ / kWait);
    const float glide = std::min(1.0f, engine::Time::deltaTime * kGlidePerSecond);
    FillBar->fillAmount =
        std::max(FillBar->fillAmount, FillBar->fillAmount + (target - FillBar->fillAmount) * glide);
}

}  // namespace game
