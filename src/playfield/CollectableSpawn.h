#pragma once
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "platform/app/Dumpable.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "playfield/ChanceItem.h"

class PoolManager;
class UpgradeCalculate;

// The diamond drop of the bumpers: a weighted draw among `items` whose first item is the diamond
// and carries the ledger's diamond chance as its weight, the others being fixed no-drop weights.
class CollectableSpawn : public platform::Component, public platform::Dumpable {
public:
    static platform::Ref<CollectableSpawn> Instance;

    // Scene data.
    std::vector<ChanceItem> items;
    std::int32_t diamondNumber = 0;

    // Taken from their instances at start.
    platform::Ref<UpgradeCalculate> upgradeCalculate;
    platform::Ref<PoolManager> poolManager;

    // One draw at a world point: a diamond shows there and is credited, or nothing happens.
    void SpawnDiamond(glm::vec3 pos);

    void dumpGlobal(nlohmann::json& root) const override;

protected:
    void awake() override;
    void start() override;
    // After all updates, so a diamond-chance boost bought this frame weighs from the next draw.
    void lateUpdate() override;
};
