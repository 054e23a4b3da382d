#pragma once
#include <array>
#include <vector>

#include "context/LevelContext.h"
#include "engine/Component.h"
#include "engine/Node.h"
#include "engine/Routine.h"
#include "engine/ui/Image.h"

namespace engine {
class Button;
}

namespace game {

// The money a seat's last customer left on the table.
class CustmerManager;
class TipScript : public engine::Component, public LevelPart {
public:
    int tipAmount = 0;
    int seatNo = 0;

    // --- scene values ---
    engine::Image* tipImage = nullptr;         // children: the flying coins; parent: the tap button
    std::array<engine::Sprite, 2> tipSprite;   // 0: 1..250 coins, 1: any other amount
    engine::Node* tipEndPoint = nullptr;       // the coin counter
    CustmerManager* custmerManager = nullptr;  // the spawner the freed seat goes back to

    std::vector<engine::Node*> coin;

    static constexpr int kSmallTipLimit = 250;

    void Start() override;

    void SetTipImage(int tip, int seatno);
    void CollectTip();
    engine::Routine startAnimation(int tipamoount, int i, float wait);

    // The picture is on the table waiting to be collected.
    bool isShowing() const;
    // Money (or an empty-handed payment) is waiting for its collection.
    bool isWaitingForCollection() const { return isWaiting; }

private:
    engine::Button* TapButton() const;
    void ShowPicture(bool on);
    void PayOut();
    void CallNextCustmer();
    void FlyCoin(engine::Node* c);

    bool isWaiting = false;
};

}  // namespace game
