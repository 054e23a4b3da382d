#pragma once
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

class PointScript;

// A cross that pops up for a moment over what a tap did nothing at: a point the waiter reached but
// could not use, a customer who turned a dish down. At a station a box beside it says why, long enough
// to read. It only shows; nothing of the game moves.
class RefusalMark : public engine::Component {
public:
    enum class Why {
        Unsaid,        // the cross alone
        StillCooking,  // the station is busy with its item
        HandsFull,     // its item is ready but no hand is free
        NotTaken,      // it takes none of what is held: the box shows what it does take
    };
    // Set by the scene; a bare scene has no box and shows the cross alone.
    engine::Node* reasonBox = nullptr;
    engine::Text* reasonText = nullptr;
    std::vector<engine::Image*> takesPictures;
    std::unordered_map<const PointScript*, std::vector<engine::Sprite>> takes;  // in this level, per station

    void Show(engine::Vec3 world, const PointScript* point = nullptr, Why why = Why::Unsaid);
    void Hide();
    static constexpr float kSeconds = 0.6f;
    static constexpr float kReasonSeconds = 2.2f;
    static constexpr float kLift = 90;  // above the point's centre
    // The box: its width with text alone, and with pictures the text's width and a picture's step.
    static constexpr float kBoxWidth = 400;
    static constexpr float kBoxGap = 40;  // from the cross's centre to the box's left edge
    static constexpr float kTextWithPictures = 110;
    static constexpr float kPictureStep = 60;
};

// A note that says once per player what storage does, the first time a storage spot takes an item:
// otherwise the cooked food seems to vanish from the stove. Remembered in the preferences; it covers
// nothing the player taps and goes by itself.
class StorageHint : public engine::Component {
public:
    // `spot` has just taken an item: unless the note was shown before, it shows and the item hops, so
    // the eye goes to the shelf.
    void Offer(PointScript* spot);
    void Hide();
    static constexpr std::string_view kShownKey = "StorageHintShown";
    static constexpr std::string_view kText =
        "Storage: cooked food moves to the shelf by itself, so the stove is free for the next one. "
        "Tap the shelf to take it.";
    static constexpr float kSeconds = 6;
};

}  // namespace game
