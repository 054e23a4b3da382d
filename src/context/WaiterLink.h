#pragma once
#include "context/ItemPictures.h"

namespace game {

// What the kitchen's stations ask of the waiter the builder handed them, so a station needs no
// header of the waiter's.
class WaiterLink {
public:
    virtual ~WaiterLink() = default;
    // A producer sends its piece straight to the waiter.
    virtual void OnItemClick() = 0;
    // The waiter's picture of every item, for a station that shows what the waiter holds.
    virtual const ItemPictureTable& ItemPictures() const = 0;
};

}  // namespace game
