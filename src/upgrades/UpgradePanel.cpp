/*
 * Fills the upgrade pop-up with the gain, price and balance of one upgrade. FillFood or
 * FillAppliance sets the bar and its texts and returns the name of an animation state, which the
 * caller hands to PlayBar once the panel is shown. Nothing is kept between calls, and widgets the
 * panel lacks are skipped.
 */
#include "upgrades/UpgradePanel.h"

#include "engine/Node.h"
#include "upgrades/UpgradeRules.h"

namespace game {

namespace {

void SetText(engine::Text* t, const std::string& value) {
    if (t) t->text = value;
}

// The two bars overlap, and the difference between their fills shows the change. The back one
// takes the new value for prices and places, but the old one for processing times, which are meant
// to shrink.
void SetFills(PopUpItems& panel, float back, float front) {
    if (panel.fillBar) panel.fillBar->fillAmount = back;
    if (panel.fillbarUper) panel.fillbarUper->fillAmount = front;
}

float Ratio(int value, int scale) {
    return scale == 0 ? 0.0f : static_cast<float>(value) / static_cast<float>(scale);
}

// Entry i, or the last entry when the list stops short (an item at its highest level has no next).
int EntryOrLast(const std::vector<int>& list, int i) {
    if (list.empty()) return 0;
    if (i < 0) i = 0;
    if (i >= static_cast<int>(list.size())) i = static_cast<int>(list.size()) - 1;
    return list[static_cast<std::size_t>(i)];
}

// A price label's parent holds the whole group, so hiding it removes more than the number.
engine::Node* GroupOf(engine::Text* t) { return t && t->node() ? t->node()->parent() : nullptr; }

}  // namespace

std::string UpgradePanel::FillFood(PopUpItems& panel, const FoodItems& item, int C) {
    const auto& sale = item.salePrice;
    // The last sale price is the full bar. With prices 10, 15 and 20 and C = 1, the back fills to
    // 0.75, the front to 0.5, and the text reads "10$ to 15$".
    const int S = sale.empty() ? 0 : sale.back();
    if (C + 1 > 1) {
        const int from = EntryOrLast(sale, C - 1);
        const int to = EntryOrLast(sale, C);
        SetFills(panel, Ratio(to, S), Ratio(from, S));
        SetText(panel.dis, std::to_string(from) + "$ to " + std::to_string(to) + "$");
    } else {
        const float first = Ratio(EntryOrLast(sale, 0), S);
        SetFills(panel, first, first);
        SetText(panel.dis, "");
    }
    SetText(panel.barName, "Profit");
    return kArrow;
}

std::string UpgradePanel::FillAppliance(PopUpItems& panel, const Appliances& item, int C) {
    const int T = C + 1;
    if (UpgradeRules::IsSpaceName(item.itemName)) {
        SetFills(panel, Ratio(T, item.MaxLevel), Ratio(C, item.MaxLevel));
        SetText(panel.dis, "+ 1");
        SetText(panel.barName, "Space");
        return kArrow;
    }
    const bool burner = UpgradeRules::IsBurnerName(item.itemName);
    // A burner appliance's second level opens another burner instead of cooking faster, so the bar
    // goes from half to full.
    if (burner && C == 1) {
        SetFills(panel, 1.0f, 0.5f);
        SetText(panel.dis, "+ 1");
        SetText(panel.barName, "Space");
        return kArrow;
    }
    const auto& speed = item.cookingSpeed;
    const int scale = EntryOrLast(speed, 0);
    SetText(panel.barName, "Processing Time");
    if (T == 1) {
        SetFills(panel, Ratio(scale, scale), Ratio(scale, scale));
        SetText(panel.dis, "");
        return "";
    }
    // Because level 2 of a burner changed no time, its later levels lag one entry behind. With
    // times 10, 8 and 6, level 3 of a burner goes from 10 to 8, and level 3 of another machine
    // from 8 to 6.
    const int first = burner && T >= 3 ? C - 2 : C - 1;
    const int a = EntryOrLast(speed, first);
    const int b = EntryOrLast(speed, first + 1);
    SetFills(panel, Ratio(a, scale), Ratio(b, scale));
    SetText(panel.dis, std::to_string(a) + "Sec to " + std::to_string(b) + "Sec");
    return kArrow2;
}

void UpgradePanel::ShowPrice(PopUpItems& panel, const BuyPrice* price) {
    engine::Node* coinGroup = GroupOf(panel.coins);
    engine::Node* gemGroup = GroupOf(panel.diamonds);
    if (!price) {
        if (coinGroup) coinGroup->SetActive(false);
        if (gemGroup) gemGroup->SetActive(false);
        return;
    }
    if (coinGroup) coinGroup->SetActive(true);
    const bool gems = price->daimonds >= 1;
    if (gems) SetText(panel.diamonds, std::to_string(price->daimonds));
    if (gemGroup) gemGroup->SetActive(gems);
    // The coin group has one place beside the gems and another for when it stands alone.
    if (engine::Node* at = gems ? panel.pos1 : panel.pos2; coinGroup && at)
        coinGroup->SetPosition(at->position());
    SetText(panel.coins, std::to_string(price->coins));
}

void UpgradePanel::ShowBalance(PopUpItems& panel, const Stats& stats) {
    SetText(panel.cCoins, std::to_string(stats.currentCoins));
    SetText(panel.cGems, std::to_string(stats.currentJems));
}

void UpgradePanel::PlayBar(PopUpItems& panel, const std::string& state) {
    if (panel.barAnim) panel.barAnim->Play(state);
}

}  // namespace game
