/*
 * Builds the offer buttons, the offer dialog and the confirmation dialog around one
 * SideOffersHandler. BuildOffers creates the handler and fills its list of offers; BuildDialogs
 * must then be given that same handler and stores the dialog's nodes and texts in it. Taps lead
 * back to the handler, which is told the offer that was tapped, so the buttons hold no logic of
 * their own.
 */
#include "scenes/SideOffersUi.h"

#include "boosters/SideOffers.h"
#include "engine/Node.h"
#include "scenes/RestaurantLayout.h"
#include "scenes/SceneKit.h"

namespace game {

namespace {

using engine::Node;

struct OfferLook {
    OfferType type;
    const char* icon;
};
// The order here sets each offer's node number, its place on the floor plan and its position in
// the handler's list.
constexpr OfferLook kOffers[] = {
    {OfferType::doubleCoins, "money-with-wings"}, {OfferType::serveAll, "bellhop-bell"},
    {OfferType::noBurn, "fire-extinguisher"},     {OfferType::fastCook, "high-voltage"},
    {OfferType::freeGems, "gem-stone"},           {OfferType::freeCoins, "money-bag"},
};
constexpr float kOfferSide = 80;
// This comes to 28. The badge's centre is then 22 from the button's centre on both axes, so its
// outer edge lies at 36, 4 short of the button's edge at 40.
constexpr float kBadgeSide = kOfferSide * 0.35f;
// The video badge sits inside the button's corner: the buttons stand at the canvas's right edge.
constexpr float kBadgeAt = (kOfferSide - kBadgeSide) / 2 - 4;
// Where a floor plan names no places: a row along the bottom edge.
constexpr float kOfferLeft = -860, kOfferY = -470, kOfferGap = 125;

// Places are reused when there are fewer than offers: with four places, offer 5 takes place 1.
// Without places, offer 2 stands at x -860 + 2 * 125 = -610. The empty check also keeps the modulo
// from dividing by zero.
engine::Vec2 OfferPlace(const RestaurantLayout& layout, int i) {
    if (layout.sideOfferAt.empty()) return {kOfferLeft + kOfferGap * static_cast<float>(i), kOfferY};
    return layout.sideOfferAt[static_cast<std::size_t>(i) % layout.sideOfferAt.size()];
}

void Offers(Node* canvas, SideOffersHandler* handler, const RestaurantLayout& layout) {
    Node* group = kit::Child(canvas, "sideOffers");
    int i = 0;
    for (const OfferLook& look : kOffers) {
        Node* slot = kit::Child(group, "offer" + std::to_string(i), OfferPlace(layout, i));
        ++i;
        auto* offer = slot->AddComponent<GamePlaySideOffer>();
        offer->offerType = look.type;
        Node* button =
            kit::Shape(slot, "button", {}, {kOfferSide, kOfferSide}, "rounded", palette::kPanel)->node();
        kit::Icon(button, "icon", {}, kOfferSide * 0.75f, look.icon);
        kit::Icon(button, "video", {kBadgeAt, -kBadgeAt}, kBadgeSide, "video-camera");
        // Both pointers are copied into the listener, so the handler and the offer must live as
        // long as the button.
        kit::Tappable(button, {kOfferSide, kOfferSide})->onClick.AddListener([handler, offer] {
            handler->ClickOnOffer(offer);
        });
        // The button starts hidden while its slot stays active, so the offer component on the slot
        // does not depend on the button being shown.
        button->SetActive(false);
        offer->button = button;
        handler->sideOffers.push_back(offer);
    }
}

// Both layouts share one box and the same two buttons. Neither layout is switched off here, and
// they overlap, so one has to be hidden before the dialog is shown.
void Dialog(Node* canvas, SideOffersHandler* handler) {
    Node* panel = kit::Panel(canvas, "sideOfferDialog", {760, 560});
    Node* box = panel->GetChild(0);
    handler->dialouge = panel;

    Node* coins = kit::Child(box, "coinPanel");
    kit::Icon(coins, "icon", {0, 110}, 150, "money-with-wings");
    kit::TextBox(coins, "text", {0, -40}, {640, 140}, "WATCH VIDEO\nTO EARN 2x COINS\nIN THIS LEVEL.", 44);
    handler->coinPanel = coins;

    Node* other = kit::Child(box, "otherPanel");
    // The text, picture and amount are placeholders here; the handler keeps pointers to them so
    // they can be filled for the chosen offer.
    handler->discription = kit::TextBox(other, "discription", {0, 110}, {640, 230}, "", 44);
    handler->rewardImage = kit::Icon(other, "rewardImage", {-60, -60}, 96, "coin");
    handler->rewardText = kit::TextBox(other, "rewardText", {80, -60}, {180, 80}, "", 48);
    // The order matters to whoever indexes this list: 0 is the gem, 1 the coin.
    handler->rewardSprites = {Art::Icon("gem-stone", {96, 96}), Art::Icon("coin", {96, 96})};
    handler->otherPanel = other;

    kit::TextButton(box, "watchBtn", "WATCH", {-150, -200}, {260, 100})->onClick.AddListener([handler] {
        handler->ShowRewardedVideo();
    });
    kit::TextButton(box, "closeBtn", "NO THANKS", {150, -200}, {260, 100}, 36)
        ->onClick.AddListener([handler] { handler->NotIntrested(); });
}

// The handler is given the text but no pointer to this panel or its message node.
void Confirmation(Node* canvas, SideOffersHandler* handler) {
    Node* panel = kit::Panel(canvas, "videoCompletePanel", {720, 460});
    Node* box = panel->GetChild(0);
    Node* message = kit::Child(box, "message", {0, 60});
    handler->videoCompleteText = kit::TextBox(message, "videoCompleteText", {}, {640, 220}, "", 44);
    kit::TextButton(box, "okBtn", "OK", {0, -150})->onClick.AddListener([handler] {
        handler->CloseVideoCompleteDailouge();
    });
}

}  // namespace

SideOffersHandler* SideOffersUi::BuildOffers(Node* canvas, const RestaurantLayout& layout) {
    auto* handler = kit::Child(canvas, "sideOffersHandler")->AddComponent<SideOffersHandler>();
    Offers(canvas, handler, layout);
    return handler;
}

void SideOffersUi::BuildDialogs(Node* canvas, SideOffersHandler* handler) {
    Dialog(canvas, handler);
    Confirmation(canvas, handler);
}

}  // namespace game
