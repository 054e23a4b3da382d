#include "level/NextUnlockItem.h"

#include <array>
#include <span>

namespace game {

namespace {

// One row: levels up to `lastLevel` show the unlock at map level `unlockOn` with picture `sprite`.
struct Row {
    int lastLevel;
    int unlockOn;
    int sprite;
};

// The unlock levels of restaurants 2 and 3 are map levels (sixty a restaurant).
constexpr std::array<Row, 6> kRestorent1{
    {{5, 6, 0}, {10, 11, 1}, {15, 16, 2}, {20, 21, 3}, {25, 26, 4}, {30, 31, 5}}};
constexpr std::array<Row, 4> kRestorent2{{{10, 71, 0}, {15, 76, 1}, {20, 81, 2}, {25, 86, 3}}};
constexpr std::array<Row, 5> kRestorent3{
    {{10, 131, 0}, {15, 136, 1}, {20, 141, 2}, {25, 146, 3}, {30, 151, 4}}};

NextUnlockItem FromRows(std::span<const Row> rows, int level) {
    for (const Row& row : rows)
        if (level <= row.lastLevel)
            return {true, "Next Item Unlock On Level " + std::to_string(row.unlockOn), row.sprite};
    return {true, "No Item To Unlock", -1};
}

}  // namespace

NextUnlockItem NextUnlockItem::For(int restorent, int level) {
    switch (restorent) {
        case 1:
            return FromRows(kRestorent1, level);
        case 2:
            return FromRows(kRestorent2, level);
        case 3:
            return FromRows(kRestorent3, level);
        default:
            return {};
    }
}

}  // namespace game
