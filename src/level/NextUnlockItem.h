#pragma once
#include <string>

namespace game {

// The win panel's "next item" line of a level: which text it shows and which of the panel's
// pictures goes with it.
struct NextUnlockItem {
    bool setsText = false;  // false: the line and its picture are left as they are
    std::string text;
    int sprite = -1;  // index into nextUnlockItemsSprites; -1 hides the picture

    // Restaurant and level numbered from 1.
    static NextUnlockItem For(int restorent, int level);
};

}  // namespace game
