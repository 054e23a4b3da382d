#pragma once

namespace engine {
class Scene;
}

namespace game {

// Builds "LoadingScene", the app's first scene: the title, a tip and the fill bar while the world
// map loads behind it, and the consent dialog until the player has accepted once.
//
// Node paths (stable: the runner and tests use them):
//   LoadingScene/ConsentScript                        the consent step (its child 0 is the dialog)
//   LoadingScene/ConsentScript/dilog/content/title, message, privacyBtn, yesBtn, noBtn
//   LoadingScene/Canvas/background, title (its animation waits for the consent step), cook (the same),
//     ShowText (the tip), loadingBar/fill (the FillBar)
//   LoadingScene/AssetsLoadingScript                  the load of "MapScene"
struct LoadingScene {
    static constexpr const char* kSceneName = "LoadingScene";
    static void Build(engine::Scene& scene);
};

}  // namespace game
