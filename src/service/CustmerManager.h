#pragma once
#include <string>
#include <vector>

#include "context/ItemPictures.h"
#include "context/ItemsSprites.h"
#include "context/LevelContext.h"
#include "data/GameData.h"
#include "engine/Component.h"
#include "engine/Node.h"
#include "engine/Routine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

class CustmersScript;

// Brings the level's customers in on a fixed rhythm, seats them on random free seats and
// tells the level controller when the last one has gone.
class CustmerManager : public engine::Component, public LevelPart {
public:
    // --- scene values ---
    std::vector<CustmersScript*> Custmers;  // the pool; index = custmerID
    std::vector<engine::Node*> seats;       // index = seat number; each has a "CustmerPosition" child
    std::vector<ItemsSprites> foodItems;    // bubble pictures, used when isOwnImagesUse is set
    bool isOwnImagesUse = false;
    engine::Text* custmerCountText = nullptr;  // the HUD's count of customers still to come (builder)

    // --- level state ---
    std::vector<Custmer> JsonCustmers;
    int totalCustmers = 0;
    int custmersServed = 0;
    int custmersAngry = 0;
    std::vector<int> AvalableSeatNo;
    std::vector<int> AvalableCustmers;
    int currentCustmer = 0;
    int HurryCustomerCount = 0;
    ItemPictureTable items;

    void Awake() override;
    void Start() override;

    // Arrival rhythm: each call queues independent one-shot arrivals.
    void CreatCustmers();
    void CreatCustmersAfterTutorial();
    void CreatNewCustmer();
    void CreateCustmer();

    void onCustmerDestroy(int custmerId);
    void OnTipCollect(int seatNo);
    void FreeCustmer(int custmerId);
    void FreeSeat(int seatNo);

    int RemainingCustmers() const { return remainingCustmers; }

private:
    void LoadLevelCustmers();
    void CheckPoolSize() const;
    void ShowRemainingCustmers();
    void SeatCustmer(int poolIndex, int seatNo);
    engine::Routine ReturnCustmerLater(int custmerId);
    engine::Routine ReturnSeatLater(int seatNo);

    int remainingCustmers = 0;
};

}  // namespace game
