#include "kitchen/SetShafeAnimation.h"

#include "kitchen/ItemsProcessingScript.h"

namespace game {

void SetShafeAnimation::SetAnimation() {
    for (size_t i = 0; i < stove.size(); ++i) stoveItem[i] = stove[i] && stove[i]->isCooking();
    CancelInvoke(&SetShafeAnimation::AlternateClip);
    if (stoveItem[0] && stoveItem[1]) {
        // The clip playing stays until the first switch, which goes to the second clip.
        anim = kFry;
        InvokeRepeating(&SetShafeAnimation::AlternateClip, 1.0f, 2.0f);
    } else if (stoveItem[0]) {
        Play(kFry);
    } else if (stoveItem[1]) {
        Play(kFry2);
    } else {
        Play(kIdle);
    }
}

void SetShafeAnimation::AlternateClip() { Play(anim == kFry ? kFry2 : kFry); }

void SetShafeAnimation::Play(const std::string& clip) {
    anim = clip;
    if (sG) sG->PlayClip(anim, true, 1);
}

}  // namespace game
