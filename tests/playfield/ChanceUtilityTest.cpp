#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "RewardField.h"
#include "platform/core/Engine.h"
#include "playfield/ChanceUtility.h"
#include "playfield/ListExtensions.h"

using namespace platform;

namespace {
// How often each item number is drawn in `draws` draws.
std::map<int, int> tally(std::vector<ChanceItem>& items, int draws) {
    std::map<int, int> counts;
    for (int i = 0; i < draws; ++i)
        if (const ChanceItem* chosen = ChanceUtility::GetChanceItem(items)) ++counts[chosen->itemNumber];
        else ++counts[-1];
    return counts;
}

// Within six standard deviations of the binomial mean: a correct draw fails this about once in
// 500 million runs, while a window off by one (p doubled for a weight of 1) misses it by far.
void expectFrequency(int observed, int draws, double p) {
    const double mean = draws * p, sigma = std::sqrt(draws * p * (1.0 - p));
    EXPECT_NEAR(observed, mean, 6.0 * sigma) << "p = " << p;
}
} // namespace

TEST(ChanceUtility, LaysTheWindowsEndToEndAndNeverChoosesAnEmptyOne) {
    Engine engine(3);
    std::vector<ChanceItem> items{{10, 3}, {11, 0}, {12, 5}, {13, -4}, {14, 2}};
    const std::map<int, int> counts = tally(items, 20000);
    const int windows[][2] = {{0, 3}, {3, 3}, {3, 8}, {8, 8}, {8, 10}}; // a negative weight counts as none
    for (std::size_t i = 0; i < items.size(); ++i) {
        EXPECT_EQ(items[i].minChance, windows[i][0]) << i;
        EXPECT_EQ(items[i].maxChance, windows[i][1]) << i;
    }
    EXPECT_FALSE(counts.contains(11));
    EXPECT_FALSE(counts.contains(13));
    EXPECT_FALSE(counts.contains(-1));
    expectFrequency(counts.at(12), 20000, 0.5);
}

TEST(ChanceUtility, ChoosesNothingWhenEveryWeightIsZeroOrTheListIsEmpty) {
    Engine engine(3);
    std::vector<ChanceItem> zeros{{1, 0}, {2, 0}};
    std::vector<ChanceItem> none;
    EXPECT_EQ(ChanceUtility::GetChanceItem(zeros), nullptr);
    EXPECT_EQ(ChanceUtility::GetChanceItem(none), nullptr);
}

// The first item's weight is the ledger's diamond chance, set after every frame's updates.
TEST(CollectableSpawn, TheDiamondWeightFollowsTheDiamondChanceAndSetsTheDropRate) {
    RewardField scene;
    const int draws = 100000;
    for (int level : {1, 5}) {
        scene.ledger->Level_DiamondChance = level;
        scene.ledger->getStatValues();
        scene.run(BallField::frame);
        ASSERT_EQ(scene.drops->items.front().Chance, level);
        const int diamonds = tally(scene.drops->items, draws)[RewardEffectsScene::diamondItem];
        expectFrequency(diamonds, draws, level / (level + double(RewardEffectsScene::noDropWeight)));
    }
}

TEST(CollectableSpawn, ADropAddsExactlyOneDiamondAndShowsIt) {
    RewardField scene;
    scene.ledger->playerDiamonds = BigValue(40);
    scene.drops->items = {{RewardEffectsScene::diamondItem, 1}}; // every draw drops
    scene.drops->SpawnDiamond({0.0f, 0.5f, 0.0f});
    EXPECT_EQ(scene.ledger->playerDiamonds, BigValue(41));
    EXPECT_EQ(scene.effects->diamondPool->spawnedCount(), 1);

    scene.drops->items = {{RewardEffectsScene::diamondItem, 0}, {RewardEffectsScene::noDropItem, 1}};
    scene.drops->SpawnDiamond({0.0f, 0.5f, 0.0f});
    EXPECT_EQ(scene.ledger->playerDiamonds, BigValue(41));
    EXPECT_EQ(scene.effects->diamondPool->spawnedCount(), 1);
}

// Every order of three elements comes out equally often: an off-by-one in the draw range (the
// classic k < n - 1) would never leave an element in place and miss three of the six orders.
TEST(ListExtensions, ShuffleGivesEveryOrderEquallyOften) {
    Engine engine(5);
    const int runs = 60000;
    std::map<std::vector<int>, int> orders;
    for (int i = 0; i < runs; ++i) {
        std::vector<int> list{1, 2, 3};
        ListExtensions::Shuffle(list);
        ++orders[list];
    }
    ASSERT_EQ(orders.size(), 6u);
    for (const auto& [order, count] : orders) expectFrequency(count, runs, 1.0 / 6.0);
}
