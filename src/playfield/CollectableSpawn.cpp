/*
 * Copies the ledger's diamond chance into the first item's weight every frame, then answers each
 * spawn request with one weighted draw that shows and credits a diamond when the diamond's number
 * comes up.
 */
#include "playfield/CollectableSpawn.h"

#include "economy/UpgradeCalculate.h"
#include "playfield/ChanceUtility.h"
#include "playfield/PoolManager.h"

platform::Ref<CollectableSpawn> CollectableSpawn::Instance;

void CollectableSpawn::awake() { claimInstance(Instance); }

void CollectableSpawn::start() {
    upgradeCalculate = UpgradeCalculate::Instance;
    poolManager = PoolManager::Instance;
}

void CollectableSpawn::lateUpdate() {
    if (!items.empty() && upgradeCalculate) items.front().Chance = upgradeCalculate->DiamondChance;
}

void CollectableSpawn::SpawnDiamond(glm::vec3 pos) {
    const ChanceItem* chosen = ChanceUtility::GetChanceItem(items);
    // With weights 5 and 95, draws 0 to 4 of 0 to 99 give the diamond. An empty list or all-zero
    // weights give null.
    if (chosen == nullptr || chosen->itemNumber != diamondNumber) return;
    if (poolManager) poolManager->spawnDiamondFX(pos);
    if (upgradeCalculate) upgradeCalculate->playerDiamonds += BigValue(1);
}

void CollectableSpawn::dumpGlobal(nlohmann::json& root) const {
    nlohmann::json weights = nlohmann::json::array();
    for (const ChanceItem& item : items) weights.push_back({{"itemNumber", item.itemNumber}, {"Chance", item.Chance}});
    root["CollectableSpawn"] = {{"diamondNumber", diamondNumber}, {"items", weights}};
}
