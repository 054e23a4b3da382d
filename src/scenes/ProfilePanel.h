#pragma once

namespace engine {
class Node;
}

namespace game {

class MapControls;
class SetProfileValues;

// The profile on `parent` (the map's canvas): the controller, the panel with the statistics page and
// the achievements page with their tabs, one row per achievement of the table, the gem counter and the flying
// gems. `statsButton` is the map's button that opens it; it gets its badge here. `map` lends the
// pointing hand and the tutorial lock (null on a test fixture).
//
// Node paths under `parent`:
//   SetProfileValues                                  the controller
//   profile/content/title, diamondText (with diamondIcon), closeBtn, statsTab,
//     achievementsTab/badge/notificationInDialogueText,
//     statsPage/<label>/{caption, value} for customer_served, coins_earned, gems_earned, levels_tried,
//       levels_failed, angry_customers, items_burned, items_trashed, customer_likes (value is the number),
//     achievementsPage/list/content/row<i> (from row0)/{back, title, picture, decoration, reward, gemStart,
//       bar/{fill, label}, collectBtn, done}, gem0..5
// and under `statsButton`: badge/notificationText
SetProfileValues* BuildProfile(engine::Node* parent, engine::Node* statsButton, MapControls* map);

}  // namespace game
