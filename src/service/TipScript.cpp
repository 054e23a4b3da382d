/*
 * Keeps a customer's payment at the table until it is collected, then pays it out and frees the
 * seat. SetTipImage starts the wait and sets a timer for CollectTip, which may also be called
 * earlier. isWaiting lets each payment be collected once. A payment of zero takes the same path
 * without money or coins, because the seat is freed at its end.
 */
#include "service/TipScript.h"

#include "context/CoinFlight.h"
#include "context/LevelEvents.h"
#include "data/GameManager.h"
#include "engine/Random.h"
#include "engine/ui/Button.h"
#include "platform/Log.h"
#include "service/CustmerManager.h"
#include "services/SoundManager.h"

namespace game {

namespace {

constexpr float kCollectAfterShown = 2.0f;
constexpr float kCollectEmptyHanded = 1.0f;

void PlayEventSound(engine::AudioClipPtr EventSounds::*clip) {
    if (SoundManager* sound = SoundManager::Instance()) sound->SetEventSound(sound->eventSounds.*clip, false);
}

}  // namespace

// A table starts empty: no picture and nothing to tap until a customer pays.
void TipScript::Start() {
    coin.clear();
    // A payment set before Start keeps its picture.
    if (!isWaiting) ShowPicture(false);
    if (!tipImage) return;
    for (int i = 0; i < tipImage->node()->childCount(); ++i) coin.push_back(tipImage->node()->GetChild(i));
}

engine::Button* TipScript::TapButton() const {
    if (!tipImage || !tipImage->node()->parent()) return nullptr;
    return tipImage->node()->parent()->GetComponent<engine::Button>();
}

void TipScript::ShowPicture(bool on) {
    if (tipImage) tipImage->SetEnabled(on);
    if (engine::Button* b = TapButton()) b->SetEnabled(on);
}

bool TipScript::isShowing() const { return tipImage && tipImage->enabled(); }

void TipScript::SetTipImage(int tip, int seatno) {
    tipAmount = tip;
    seatNo = seatno;
    isWaiting = true;
    if (tipImage) {
        // Amounts 1 and 250 take the first picture, 251 the second. Zero also selects the second,
        // but it is not shown.
        tipImage->sprite = (tip >= 1 && tip <= kSmallTipLimit) ? tipSprite[0] : tipSprite[1];
        tipImage->SetNativeSize();
    }
    PlayEventSound(&EventSounds::ItemBuySound);
    if (tip > 0) {
        ShowPicture(true);
        Invoke(&TipScript::CollectTip, kCollectAfterShown);
    } else {
        ShowPicture(false);
        Invoke(&TipScript::CollectTip, kCollectEmptyHanded);
    }
}

// A tip that is not waiting has already freed its seat; freeing it again would seat two customers there.
void TipScript::CollectTip() {
    if (!isWaiting) {
        platform::Log::Warning("TipScript: seat " + std::to_string(seatNo) +
                               " has no tip waiting to be collected");
        return;
    }
    // Cleared before anything is paid, so a second call made during the steps below stops at the
    // check above.
    isWaiting = false;
    ShowPicture(false);
    // After an early collection the old timer would otherwise run into the seat's next payment.
    CancelInvoke(&TipScript::CollectTip);
    if (tipAmount > 0) PayOut();
    CallNextCustmer();
    tipAmount = 0;
}

void TipScript::PayOut() {
    // The whole amount is reported at once; the flying coins are only for show.
    if (LevelEvents* level = events()) level->CoinsEarned(tipAmount);
    StartRoutine(startAnimation(tipAmount, 0, 0));
    PlayEventSound(&EventSounds::coinsAddSound);
}

void TipScript::CallNextCustmer() {
    CustmerManager* spawner = custmerManager;
    if (!spawner) {
        platform::Log::Error("TipScript: no customer spawner in the scene; seat " + std::to_string(seatNo) +
                             " is not freed");
        return;
    }
    // The seat is given back before a new customer is asked for, so that it can be used again.
    spawner->OnTipCollect(seatNo);
    if (!context->run->isInTutorial) spawner->CreatNewCustmer();
}

engine::Routine TipScript::startAnimation(int tipamoount, int i, float wait) {
    if (wait > 0) co_await engine::Wait(wait);
    const int count = static_cast<int>(coin.size());
    if (i < 0 || i >= count || !tipImage) co_return;
    FlyCoin(coin[i]);
    const int next = i + 1;
    // Up to 250 only the first half flies: of 10 coins, 0 to 4. Each coin starts the next with a
    // longer wait, so with a stagger of s they leave at 0, s, 3s and 6s.
    if (next < count && (tipamoount > kSmallTipLimit || next < count / 2))
        StartRoutine(startAnimation(tipamoount, next, wait + CoinFlight::kStagger));
}

void TipScript::FlyCoin(engine::Node* c) {
    if (!c) return;
    engine::Vec3 start = tipImage->node()->position();
    // The random offset keeps the coins from starting in one pile.
    start.x += static_cast<float>(engine::Random::Range(-2, 2));
    start.y += static_cast<float>(engine::Random::Range(-2, 2));
    c->SetPosition(start);
    CoinFlight::Fly(c, tipEndPoint);
}

}  // namespace game
