/*
 * Runs the three diamond-priced boost panels and the alert marker inside a small live scene. A
 * shared builder wires a panel to a button and three labels, and a table of families lets the same
 * purchase checks run for profit, offline and diamond boosts. Control goes from a click, or a
 * direct call, into the panel, which changes the ledger and then its own labels. Button states
 * follow on the next frame, so the tests tick the scene before reading them.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "economy/Alert_Icon.h"
#include "economy/Boost_Diamond.h"
#include "economy/Boost_OfflineReward.h"
#include "economy/Boost_Profit.h"
#include "economy/LedgerScene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"

using namespace platform;

namespace {
// One boost panel with its button and labels, started.
struct Panel {
    // These pointers refer to objects of the scene passed to makePanel, so a Panel must not
    // outlive that scene.
    BoostPanel* boost = nullptr;
    Button* button = nullptr;
    Label *cost = nullptr, *level = nullptr, *value = nullptr;
};

template <class T> Panel makePanel(LedgerScene& scene) {
    Panel p;
    Scene& s = scene.engine->activeScene();
    p.button = s.createObject("BuyButton").addComponent<Button>();
    p.cost = s.createObject("Cost").addComponent<Label>();
    p.level = s.createObject("Level").addComponent<Label>();
    p.value = s.createObject("Value").addComponent<Label>();
    // The callback runs before the panel is woken, so its references are in place by the time its
    // own code first runs.
    p.boost = scene.add<T>("Boost", [&](T& b) {
        b.Button = p.button;
        b.costText = p.cost;
        b.LevelText = p.level;
        b.nextValueText = p.value;
    });
    p.button->onClick().add(p.boost, &BoostPanel::hit_Button); // as the scene data wires it
    // One frame lets the panel start and fill its labels; without it the tests would read them too
    // early.
    scene.frame();
    return p;
}

struct Family {
    const char* name;
    std::function<Panel(LedgerScene&)> make;
    // Returns a reference, so a test can both read the level after a purchase and set it
    // beforehand.
    std::function<int&(UpgradeCalculate&)> level;
    const char* valueAtLevel1;
    const char* valueAtLevel2;
};
const std::vector<Family> kFamily{
    {"profit", makePanel<Boost_Profit>, [](UpgradeCalculate& l) -> int& { return l.Level_Multiplier; }, "x1.0", "x1.2"},
    {"offline", makePanel<Boost_OfflineReward>, [](UpgradeCalculate& l) -> int& { return l.Level_Offline; }, "1%", "1.4%"},
    {"diamond", makePanel<Boost_Diamond>, [](UpgradeCalculate& l) -> int& { return l.Level_DiamondChance; }, "2%", "3%"},
};
} // namespace

TEST(BoostTest, BuyingLevelOneCostsOneDiamondAndShowsTheNextLevel) {
    for (const Family& f : kFamily) {
        // A fresh scene per family puts the ledger back at level 1 with no diamonds.
        LedgerScene scene;
        Panel p = f.make(scene);
        EXPECT_EQ(p.cost->text(), "1") << f.name;
        EXPECT_EQ(p.level->text(), "LEVEL 1") << f.name;
        EXPECT_EQ(p.value->text(), f.valueAtLevel1) << f.name;

        scene.ledger->playerDiamonds = BigValue(1); // exactly the price
        // The balance was written straight into the ledger, and the button becomes pressable when
        // the panel next updates.
        scene.frame();
        EXPECT_TRUE(p.button->interactable()) << f.name;
        EXPECT_TRUE(p.button->click()) << f.name;
        EXPECT_EQ(scene.ledger->playerDiamonds, BigValue(0)) << f.name;
        EXPECT_EQ(f.level(*scene.ledger), 2) << f.name;
        EXPECT_EQ(p.boost->moneyReq, BigValue(2)) << f.name; // the quarter-sum 2.5 rounds to the even 2
        EXPECT_EQ(p.cost->text(), "2") << f.name;
        EXPECT_EQ(p.level->text(), "LEVEL 2") << f.name;
        EXPECT_EQ(p.value->text(), f.valueAtLevel2) << f.name;
        // No diamonds are left against a price of 2, so after one more frame the button must be
        // off.
        scene.frame();
        EXPECT_FALSE(p.button->interactable()) << f.name;
    }
}

TEST(BoostTest, TooFewDiamondsChangeNothing) {
    for (const Family& f : kFamily) {
        LedgerScene scene;
        Panel p = f.make(scene);
        // The level changes behind the panel's back, after it last worked out the price 1.
        f.level(*scene.ledger) = 5; // price 9
        scene.ledger->playerDiamonds = BigValue(8);
        // Calling the handler directly bypasses the disabled button, so the handler must check the
        // balance itself. It must also refresh the price first: against the stale price of 1, the
        // 8 diamonds would have been enough.
        p.boost->hit_Button();
        EXPECT_EQ(scene.ledger->playerDiamonds, BigValue(8)) << f.name;
        EXPECT_EQ(f.level(*scene.ledger), 5) << f.name;
        EXPECT_EQ(p.boost->moneyReq, BigValue(9)) << f.name;
        scene.frame();
        EXPECT_FALSE(p.button->interactable()) << f.name;
    }
}

TEST(BoostTest, ProfitPurchaseRaisesTheMultiplierOfLaterGains) {
    LedgerScene scene;
    Panel p = makePanel<Boost_Profit>(scene);
    scene.ledger->playerDiamonds = BigValue(1);
    p.boost->hit_Button();
    // No frame runs after the purchase, so the handler itself must have the multiplier recomputed.
    EXPECT_EQ(static_cast<double>(scene.ledger->MultiplierValue), 1.2000000476837158);
    scene.ledger->addCoins(BigValue(10));
    EXPECT_EQ(scene.ledger->playerCoins, BigValue(10) * BigValue(1.2f));
}

TEST(BoostTest, AnEnabledPanelFollowsTheLedgersRecomputeAndADisabledOneDoesNot) {
    LedgerScene scene;
    Panel p = makePanel<Boost_Diamond>(scene);
    // Enabled after its class has started, so it listens to the ledger from now on.
    p.boost->setEnabled(false);
    p.boost->setEnabled(true);
    scene.ledger->Level_DiamondChance = 4;
    // The labels are read without a frame in between, so they must change during this call.
    scene.ledger->getStatValues();
    EXPECT_EQ(p.level->text(), "LEVEL 4");
    EXPECT_EQ(p.value->text(), "5%");

    p.boost->setEnabled(false);
    // The ledger moves on to level 6, but the disabled panel must have stopped listening and keeps
    // showing level 4.
    scene.ledger->Level_DiamondChance = 6;
    scene.ledger->getStatValues();
    EXPECT_EQ(p.level->text(), "LEVEL 4");
}

TEST(BoostTest, AlertIconShowsWhileAnyWatchedButtonCanBePressed) {
    LedgerScene scene;
    Scene& s = scene.engine->activeScene();
    Button* a = s.createObject("A").addComponent<Button>();
    Button* b = s.createObject("B").addComponent<Button>();
    GameObject& marker = s.createObject("Marker");
    auto* alert = scene.add<Alert_Icon>("Alert", [&](Alert_Icon& i) {
        i.alertGo = &marker;
        i.buttons = {a, b};
    });
    a->setInteractable(false);
    b->setInteractable(false);
    // The marker is switched during a frame, so each change to the buttons is followed by a tick
    // before it is read.
    scene.frame();
    EXPECT_FALSE(marker.activeSelf());
    b->setInteractable(true);
    scene.frame();
    EXPECT_TRUE(marker.activeSelf());
    // The button's own setting counts, even when its panel is hidden.
    b->gameObject().setActive(false);
    scene.frame();
    EXPECT_TRUE(marker.activeSelf());

    // Button b can still be pressed, but it is no longer watched; an empty list means nothing to
    // announce.
    alert->buttons.clear();
    scene.frame();
    EXPECT_FALSE(marker.activeSelf());
}
