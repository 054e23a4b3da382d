/*
 * Waits for a stored yes or an outside call to StartLoading, shows the first tip for two seconds,
 * then loads the scene in the background while Update copies its progress into the bar.
 */
#include "services/AssetsLoadingScript.h"

#include "engine/Scene.h"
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
    co_await engine::Wait(2.0f);
    async = engine::SceneManager::LoadSceneAsync(sceneToLoad);
}

void AssetsLoadingScript::Update() {
    // async stays null through the two-second wait, so after StartLoading the bar rests at zero
    // until the load exists.
    if (!async || !FillBar) return;
    FillBar->fillAmount = async->ShownProgress();
}

}  // namespace game
