/*
 * Interpolates the offline base pay between the level knots and refreshes it each time a level
 * loads.
 */
#include "scenes/OfflinePace.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "economy/OfflineRewards.h"
#include "levels/GameManager.h"
#include "scenes/SceneValues.h"

BigValue OfflinePace::basePerMin(int levelNumber) {
    const auto& knots = SceneValues::offlinePace;
    // A level below the first knot pays as the first knot does.
    const int level = std::max(levelNumber, knots[0].level);
    // The segment the level lies on; beyond the last knot, the last segment goes on.
    std::size_t i = 1;
    while (i + 1 < std::size(knots) && knots[i].level < level) ++i;
    const SceneValues::OfflineKnot& from = knots[i - 1];
    const SceneValues::OfflineKnot& to = knots[i];
    // Level 6 lies between {4, 180} and {8, 230}: growth is about 1.063 a level, and two steps
    // give about 203.
    const double growth = std::pow(to.perMinute / from.perMinute, 1.0 / (to.level - from.level));
    return BigValue::Round(BigValue(from.perMinute) * BigValue::Pow(BigValue(growth), level - from.level));
}

void OfflinePace::follow(GameManager& game, OfflineRewards& offline) {
    game.levelLoadedEvent.add(&offline, [g = &game, o = &offline] { o->basePerMin = basePerMin(g->LevelNumber); });
}
