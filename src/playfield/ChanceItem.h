#pragma once
#include <cstdint>

// One entry of a weighted draw: what it stands for, its weight, and the window of the draw it
// covers (recomputed at every draw).
struct ChanceItem {
    std::int32_t itemNumber = 0;
    std::int32_t Chance = 0;
    std::int32_t minChance = 0;
    std::int32_t maxChance = 0;
};
