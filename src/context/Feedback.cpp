/*
 * Shows two kinds of passing note, each by activating its own node and scheduling a Hide that
 * deactivates it again. The refusal mark can be shown any number of times and lays its box out
 * afresh for each reason, while the storage hint checks a stored preference and shows only once.
 */
#include "context/Feedback.h"

#include <algorithm>
#include <string>

#include "context/PointScript.h"
#include "engine/Node.h"
#include "platform/PlayerPrefs.h"

namespace game {

namespace {

const char* Saying(RefusalMark::Why why, bool hasPictures) {
    switch (why) {
        case RefusalMark::Why::StillCooking:
            return "Still cooking: wait for it";
        case RefusalMark::Why::HandsFull:
            return "Both hands are full";
        case RefusalMark::Why::NotTaken:
            return hasPictures ? "Takes" : "Takes none of this";
        case RefusalMark::Why::Unsaid:
            break;
    }
    return "";
}

}  // namespace

void RefusalMark::Show(engine::Vec3 world, const PointScript* point, Why why) {
    node()->SetPosition(world + engine::Vec3{0, kLift, 0});
    node()->SetActive(true);
    const bool said = why != Why::Unsaid && reasonBox && reasonText;
    if (reasonBox) reasonBox->SetActive(said);
    if (said) {
        // A lasting empty list lets `pictures` be a reference without a copy; a station with no
        // entry in `takes` then gets the "Takes none of this" text.
        static const std::vector<engine::Sprite> none;
        auto it = point ? takes.find(point) : takes.end();
        const std::vector<engine::Sprite>& pictures =
            why == Why::NotTaken && it != takes.end() ? it->second : none;
        reasonText->text = Saying(why, !pictures.empty());
        // The text fills the box, or sits at its left with the pictures after it; the box grows to the
        // right of the cross as far as it needs.
        const std::size_t shown = std::min(pictures.size(), takesPictures.size());
        // With two pictures the width is 110 + 120 + 30 = 260, so the box's centre sits at 40 +
        // 130 = 170. Inside it the text spans -120 to -10 and the pictures centre on 30 and 90.
        const float width =
            shown == 0 ? kBoxWidth : kTextWithPictures + kPictureStep * static_cast<float>(shown) + 30;
        reasonBox->size.x = width;
        reasonBox->localPosition.x = kBoxGap + width / 2;
        engine::Node* text = reasonText->node();
        text->size.x = shown == 0 ? width - 20 : kTextWithPictures;
        text->localPosition.x = shown == 0 ? 0 : -width / 2 + 10 + kTextWithPictures / 2;
        // Slots past `shown` are switched off, or pictures from an earlier refusal would stay.
        for (std::size_t i = 0; i < takesPictures.size(); ++i) {
            takesPictures[i]->node()->SetActive(i < shown);
            if (i >= shown) continue;
            takesPictures[i]->node()->localPosition.x =
                -width / 2 + 20 + kTextWithPictures + kPictureStep * (static_cast<float>(i) + 0.5f);
            takesPictures[i]->sprite = pictures[i];
            takesPictures[i]->color = engine::Color::White();
        }
    }
    // Drops the hide still pending from an earlier call, which would cut this one short.
    CancelInvoke(&RefusalMark::Hide);
    Invoke(&RefusalMark::Hide, said ? kReasonSeconds : kSeconds);
}

void RefusalMark::Hide() { node()->SetActive(false); }

void StorageHint::Offer(PointScript* spot) {
    if (platform::PlayerPrefs::GetInt(kShownKey, 0) != 0) return;
    // Stored before showing, so later offers return at the check above.
    platform::PlayerPrefs::SetInt(kShownKey, 1);
    node()->SetActive(true);
    if (spot) spot->PlayItemAnimation();
    CancelInvoke(&StorageHint::Hide);
    Invoke(&StorageHint::Hide, kSeconds);
}

void StorageHint::Hide() { node()->SetActive(false); }

}  // namespace game
