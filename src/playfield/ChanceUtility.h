#pragma once
#include <concepts>
#include <cstdint>
#include <vector>

#include "playfield/ChanceItem.h"

// The weighted draw: each item is chosen with probability Chance / (sum of all Chance).
class ChanceUtility {
public:
    ChanceUtility() = delete;

    // Lays the items' windows end to end in list order and returns the item whose window holds a
    // random integer in [0, total), or null when every weight is zero. A negative weight counts
    // as zero: its window would otherwise overlap its neighbours' and steal their share.
    template <std::derived_from<ChanceItem> T> static T* GetChanceItem(std::vector<T>& list) {
        std::int32_t total = 0;
        for (std::size_t i = 0; i < list.size(); ++i) {
            ChanceItem& item = list[i];
            item.minChance = i == 0 ? 0 : list[i - 1].maxChance;
            item.maxChance = item.minChance + weightOf(item);
            total += weightOf(item);
        }
        if (total <= 0) return nullptr;
        const std::int32_t r = drawBelow(total);
        for (T& item : list)
            if (item.minChance <= r && r < item.maxChance) return &item;
        return nullptr;
    }

private:
    static std::int32_t weightOf(const ChanceItem& item) { return item.Chance > 0 ? item.Chance : 0; }
    // From the engine's generator, so a seeded run draws the same drops.
    static std::int32_t drawBelow(std::int32_t total);
};
