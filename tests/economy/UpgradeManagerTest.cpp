/*
 * Runs the upgrade panel against a real engine with hand-built buttons, labels, ledger and ball
 * pool, and checks prices, purchases, the start of play and the tap boost. The tests write
 * balances and levels straight into the ledger, then let the manager see them through a tick, a
 * button click or a direct call. Results are read back from label texts, button states, the pool's
 * spawn count and two event counters. The fixture assigns its references and limits before it
 * wakes the scene, and the tests depend on its small round values, such as a base speed of 5 and a
 * step of 0.5.
 */
#include <gtest/gtest.h>

#include "economy/TapControll.h"
#include "economy/UpgradeCalculate.h"
#include "economy/UpgradeManager.h"
#include "levels/GamePlayManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/pool/Pool.h"
#include "platform/pool/PoolRegistry.h"
#include "platform/services/Haptics.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "playfield/BallSpawner.h"

using namespace platform;

namespace {
// The level screen's upgrade panel with a ledger, a spawner whose "balls" are bare objects and
// the four buttons with their labels.
class UpgradeManagerTest : public ::testing::Test {
protected:
    // Order matters: components and references first, then waking, then one tick. The price test
    // reads the labels with no tick of its own, so waking and that single tick have to be enough
    // to fill them.
    void SetUp() override {
        Scene& scene = engine.activeScene();
        GameObject& root = scene.createObject("Managers");
        ledger = root.addComponent<UpgradeCalculate>();
        manager = root.addComponent<UpgradeManager>();
        manager->upgradeCalculate = ledger;
        manager->minBallSpeed = 5.0f;
        manager->speedToAdd = 0.5f;
        manager->maxLevel_ballAmount = 3;
        manager->maxLevel_Size = 3;
        manager->maxLevel_Speed = 3;
        manager->tapSpeedDuration = 1.0f;
        manager->speedTapMultiply = 2.0f;
        auto* spawner = root.addComponent<BallSpawner>();
        spawner->ballPool = &engine.pools().createPool("Balls", [](GameObject&) {});
        spawner->spawnPos = &scene.createObject("SpawnPoint").transform();
        manager->ballSpawner = spawner;
        start = &scene.createObject("Start");
        manager->startUI = start;
        wire("Amount", manager->button_ballAmount, manager->costText_ballAmount, manager->levelText_ballAmount,
             manager->nextValue_ballAmount);
        wire("Speed", manager->button_Speed, manager->costText_Speed, manager->levelText_Speed, manager->nextValue_Speed);
        wire("Size", manager->button_Size, manager->costText_Size, manager->levelText_Size, manager->nextValue_Size);
        wire("Damage", manager->button_Damage, manager->costText_Damage, manager->levelText_Damage,
             manager->nextValue_Damage);
        manager->updateSizeEvent.add(&root, [this] { ++sizeEvents; });
        // The level's outcome manager hears the start of play.
        level = root.addComponent<GamePlayManager>();
        level->levelStartEvent.add(&root, [this] { ++playStarts; });
        // The buttons and labels made by wire() are scene roots of their own, so waking only the
        // managers' object would leave them asleep.
        for (GameObject* r : scene.rootObjects()) engine.wake(*r);
        engine.tick(0.02f);
    }
    // The four references are outputs: each is overwritten with a component on a newly created
    // object. Passing the manager's own fields therefore connects the panel directly, with no
    // copying afterwards.
    void wire(const std::string& name, Ref<Button>& button, Ref<Label>& cost, Ref<Label>& level, Ref<Label>& next) {
        Scene& scene = engine.activeScene();
        button = scene.createObject("Button " + name).addComponent<Button>();
        cost = scene.createObject("Cost " + name).addComponent<Label>();
        level = scene.createObject("Level " + name).addComponent<Label>();
        next = scene.createObject("Next " + name).addComponent<Label>();
    }
    // Counts through the pool's name, which has to stay the same as the one given to createPool in
    // SetUp.
    int balls() { return engine.pools().pool("Balls").spawnedCount(); }

    Engine engine{1};
    UpgradeCalculate* ledger = nullptr;
    UpgradeManager* manager = nullptr;
    GameObject* start = nullptr;
    GamePlayManager* level = nullptr;
    int sizeEvents = 0;
    int playStarts = 0;
};
} // namespace

TEST_F(UpgradeManagerTest, LevelOnePricesAndLabels) {
    struct Row {
        const char* name;
        BigValue cost;
        Ref<Label> costText, levelText, nextValue;
        const char *price, *next;
    };
    const Row rows[] = {
        {"amount", manager->cost_ballAmount, manager->costText_ballAmount, manager->levelText_ballAmount, manager->nextValue_ballAmount, "$10", "+2"},
        {"speed", manager->cost_Speed, manager->costText_Speed, manager->levelText_Speed, manager->nextValue_Speed, "$99", "+2 %"},
        {"size", manager->cost_Size, manager->costText_Size, manager->levelText_Size, manager->nextValue_Size, "$121", "+2"},
        {"damage", manager->cost_Damage, manager->costText_Damage, manager->levelText_Damage, manager->nextValue_Damage, "$99", "+23"},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(r.costText->text(), r.price) << r.name;
        EXPECT_EQ(r.levelText->text(), "1") << r.name;
        EXPECT_EQ(r.nextValue->text(), r.next) << r.name;
    }
}

TEST_F(UpgradeManagerTest, ButtonsFollowTheBalanceAndTheTopLevelsReadMax) {
    // Ten coins is exactly the first ball price ($10) and below the first speed price ($99), so
    // one button must open while the other stays shut. The tick is what lets the buttons catch up
    // with the new balance.
    ledger->playerCoins = BigValue(10);
    engine.tick(0.02f);
    EXPECT_TRUE(manager->button_ballAmount->interactable());
    EXPECT_FALSE(manager->button_Speed->interactable());
    manager->button_ballAmount->click();
    EXPECT_EQ(ledger->playerCoins, BigValue(0)); // exactly the price leaves nothing
    EXPECT_EQ(ledger->Level_ballAmount, 2);
    EXPECT_EQ(balls(), 1); // a bought ball comes at once

    // With this much money the price cannot be what disables a button. The three capped upgrades
    // stand at the top level of 3 set in SetUp, so only the cap can hold them back, while damage
    // at level 300 must still be for sale.
    ledger->playerCoins = BigValue(1e30);
    ledger->Level_ballAmount = 3;
    ledger->Level_ballSize = 3;
    ledger->Level_ballSpeed = 3;
    ledger->Level_ballDamage = 300;
    engine.tick(0.02f);
    for (auto* b : {&manager->button_ballAmount, &manager->button_Size, &manager->button_Speed}) EXPECT_FALSE((*b)->interactable());
    EXPECT_EQ(manager->costText_ballAmount->text(), "MAX");
    EXPECT_EQ(manager->costText_Size->text(), "MAX");
    EXPECT_EQ(manager->costText_Speed->text(), "MAX");
    EXPECT_TRUE(manager->button_Damage->interactable()); // damage has no top level
    EXPECT_NE(manager->costText_Damage->text(), "MAX");
}

TEST_F(UpgradeManagerTest, DamageLevelZeroStillHitsLikeLevelOne) {
    ledger->Level_ballDamage = 0;
    // The level was written behind the manager's back, so the costs are worked out again before
    // they are read. At level zero the damage upgrade is free, yet a hit is worth as much as at
    // level one.
    manager->calculateAndStart();
    EXPECT_EQ(manager->cost_Damage, BigValue(0));
    BigValue levelZero = manager->getBallDamage();
    BigValue moneyZero = manager->moneyPerHit;
    ledger->Level_ballDamage = 1;
    EXPECT_EQ(manager->getBallDamage(), levelZero);
    EXPECT_EQ(manager->moneyPerHit, moneyZero);
}

TEST_F(UpgradeManagerTest, StartingPlaySpawnsTheBallsOnce) {
    ledger->Level_ballAmount = 3;
    ledger->Level_ballSpeed = 4;
    manager->doStart();
    // The second call must change nothing: still three balls rather than six, one size event and
    // one start of play.
    manager->doStart();
    EXPECT_EQ(balls(), 3);
    EXPECT_EQ(sizeEvents, 1);
    EXPECT_EQ(playStarts, 1);
    EXPECT_TRUE(level->hasGameStarted);
    // 5.0 + 0.5 * 4 = 7.0. Level 4 lies above the top level of 3 set in SetUp, so the cap limits
    // buying and does not clamp the speed.
    EXPECT_FLOAT_EQ(manager->ballSpeed, 7.0f);
    EXPECT_FALSE(start->activeSelf());
}

TEST_F(UpgradeManagerTest, TapBoostRampsHoldsAndEndsAndASpeedPurchaseResetsIt) {
    GameObject& area = engine.instantiate("TapArea", nullptr);
    GameObject& hint = engine.instantiate("Hint", nullptr);
    auto* tap = area.addComponent<TapControll>();
    tap->upgradeManager = manager;
    tap->tapTouchText = &hint;
    manager->doStart();
    Haptics::reset();
    float base = manager->ballSpeed;
    for (int i = 1; i <= 7; ++i) {
        tap->doTap();
        // The hint stays up through the fifth tap and is gone from the sixth on.
        EXPECT_EQ(hint.activeSelf(), i < 6) << "tap " << i;
        for (int f = 0; f < 10; ++f) engine.tick(0.02f); // taps 0.2 s apart keep the boost held
    }
    EXPECT_EQ(Haptics::pulseCount(), 7);
    EXPECT_TRUE(manager->isTapping);
    // Seven taps with 0.2 s after each make 1.4 s, longer than the one-second boost, so the full
    // factor of 2 is only still there because each tap renews it.
    EXPECT_FLOAT_EQ(manager->ballSpeed, base * 2.0f);
    // 60 ticks of 0.02 s are 1.2 s, safely past tapSpeedDuration.
    for (int f = 0; f < 60; ++f) engine.tick(0.02f); // a second without a tap ends it
    EXPECT_FALSE(manager->isTapping);
    EXPECT_FLOAT_EQ(manager->ballSpeed, base);

    tap->doTap();
    for (int f = 0; f < 50; ++f) engine.tick(0.02f);
    ledger->playerCoins = BigValue(1000);
    // Called directly rather than through the button, so the purchase does not wait for a tick to
    // make the button follow the new balance.
    manager->hitButton_Speed();
    EXPECT_FALSE(manager->isTapping);
    // Speed went from level 1 to 2, so the plain speed is 5.0 + 0.5 * 2 = 6.0, with nothing of the
    // boost left in it.
    EXPECT_FLOAT_EQ(manager->ballSpeed, 5.0f + 0.5f * 2);
    tap->doTap(); // the next tap ramps again from the new base
    // 48 ticks are 0.96 s: long enough for the ramp to reach 2 * 6.0 = 12.0, and just short of the
    // one second after which the boost would end.
    for (int f = 0; f < 48; ++f) engine.tick(0.02f);
    EXPECT_FLOAT_EQ(manager->ballSpeed, 12.0f);
}
