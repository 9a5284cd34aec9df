#pragma once
#include "economy/BigValue.h"

class GameManager;
class OfflineRewards;

// What a minute away pays, before the offline multiplier, on the level the player has reached.
// The coins a minute of play earns grow about geometrically with the level, at rates that change
// along the way, and two hours away should be worth about ten to fifteen minutes of that play:
// the base follows the knots of SceneValues::offlinePace.
class OfflinePace {
public:
    static BigValue basePerMin(int levelNumber);
    // Keeps `offline`'s basePerMin on the level `game` has built, from the first build on (the
    // level is built before the offline reward of the first start is worked out).
    static void follow(GameManager& game, OfflineRewards& offline);
};
