#pragma once
#include <string>

namespace game {

// What the kitchen, the customers, the waiter, the upgrades and the offers tell the level while it
// runs, and the two things they ask of it. The level controller implements it; the restaurant's
// builder makes it the level context's `events`, so none of the parts includes the controller.
class LevelEvents {
public:
    virtual ~LevelEvents() = default;

    // Play has begun (the instruction panel was closed); taps before are ignored.
    virtual bool PlayStarted() const = 0;
    // The end has begun or the second chance is on offer: nothing new may open over it.
    virtual bool EndingOrOnOffer() const = 0;

    // A tip was collected: these coins count for the attempt.
    virtual void CoinsEarned(int amount) = 0;
    // An item burnt on a stove.
    virtual void ItemBurnt() = 0;
    // A customer left angry.
    virtual void CustomerLeftAngry() = 0;
    // The waiter threw an item into the bin (told before the count is changed: the level may end).
    virtual void ItemThrownAway() = 0;
    // The last customer of the level has gone.
    virtual void EveryCustomerGone() = 0;
    // An upgrade was bought from the level start's hint.
    virtual void UpgradeBought() = 0;
    // The player did a step the tutorial may wait for: a producer or station name, "custmer",
    // "dustbin" or "emptySpace". Nothing happens when the level has no tutorial.
    virtual void TutorialStep(const std::string& step) = 0;
};

}  // namespace game
