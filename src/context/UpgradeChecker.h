#pragma once

namespace game {

// What the level start asks of every upgradeable kitchen object of the scene. The upgrade
// component (CheckUpdate) implements it; the level controller collects every one at creation.
class UpgradeChecker {
public:
    virtual ~UpgradeChecker() = default;
    // The level recommends an upgrade of this object that the player does not have yet.
    virtual bool IsUpdateRequired() const = 0;
    // The player went past the upgrade hint (skipped it or bought everything it asked for).
    virtual void OnSkipBtnPress() = 0;
    // The object is part of this level's kitchen.
    virtual bool IsAvailable() const = 0;
};

}  // namespace game
