#include "scenes/LevelScreen.h"

#include "economy/Alert_Icon.h"
#include "economy/Boost_Diamond.h"
#include "economy/Boost_OfflineReward.h"
#include "economy/Boost_Profit.h"
#include "economy/CoinStats.h"
#include "economy/OfflineRewards.h"
#include "economy/TapControll.h"
#include "economy/UI_DiamondStats.h"
#include "economy/UpgradeCalculate.h"
#include "economy/UpgradeCardFx.h"
#include "economy/UpgradeManager.h"
#include "levels/GameManager.h"
#include "scenes/CubeBadges.h"
#include "scenes/LeaderboardPanel.h"
#include "scenes/MissionsPanel.h"
#include "scenes/SceneValues.h"
#include "scenes/SettingsPanel.h"
#include "playfield/PoolManager.h"
#include "playfield/RewardEffectsScene.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/Modal.h"
#include "scenes/UiFactory.h"
#include "scenes/UiLayers.h"
#include "scenes/UiPalette.h"
#include "services/UI_ScaleBounce.h"
#include "services/UI_WorldPos_Y.h"

using namespace platform;
using Box = UiFactory::Box;

namespace {
using namespace UiPalette;
constexpr auto corner = UiFactory::corner;

struct Counters {
    Transform& coins;
    Transform& diamonds;
};

Counters buildTopBar(Transform& root, const LevelScreen::Managers& m) {
    Image& top = UiFactory::image(root, "TopBar", Box{{0, 1}, {1, 1}, {0, 230}, {0, 0}, {0.5f, 1}}, "", {0, 0, 0, 0.22f});
    UiFactory::label(top.transform(), "LevelCaption", UiFactory::at({0.5f, 0.74f}, {300, 50}), "LEVEL", 40, faint);
    Label& level = UiFactory::label(top.transform(), "LevelText", UiFactory::at({0.5f, 0.38f}, {300, 100}), "", 90);
    level.bold = true;
    m.game.currentLevelText = &level;

    auto* coins = top.gameObject().addComponent<CoinStats>();
    coins->upgradeCalculate = &m.ledger;
    coins->coinsText = &UiFactory::counter(top.transform(), "Coins", corner({0, 1}, {340, 110}, {30, -60}), "coin");
    auto* diamonds = top.gameObject().addComponent<UI_DiamondStats>();
    diamonds->upgradeCalculate = &m.ledger;
    diamonds->diamondText = &UiFactory::counter(top.transform(), "Diamonds", corner({1, 1}, {300, 110}, {-30, -60}), "diamond");
    return {*coins->coinsText->transform().parent(), *diamonds->diamondText->transform().parent()};
}

struct UpgradeSlot {
    Ref<Button>& button;
    Ref<Label>& cost;
    Ref<Label>& level;
    Ref<Label>& next;
};

// Amounts grow long late in the game ("+259.1M"): they shrink to stay on one line inside the card.
Label& oneLine(Label& label) {
    label.wrap = false;
    label.autoSize = true;
    label.minFontSize = 24.0f;
    return label;
}

// One of the four upgrade buttons: its name, its level, what the next level adds and the price.
void upgradeButton(Transform& panel, const std::string& name, const std::string& title, float x, glm::vec4 color,
                   const UpgradeSlot& slot) {
    Button& button = UiFactory::button(panel, name, UiFactory::at({x, 0.5f}, {236, 360}), "", color);
    Transform& t = button.transform();
    UiFactory::label(t, "Title", UiFactory::at({0.5f, 0.86f}, {220, 56}), title, 40).bold = true;
    UiFactory::label(t, "LevelCaption", UiFactory::at({0.32f, 0.68f}, {100, 44}), "LV", 32, faint);
    slot.level = &UiFactory::label(t, "Level", UiFactory::at({0.62f, 0.68f}, {120, 48}), "", 40);
    Label& next = UiFactory::label(t, "Next", UiFactory::at({0.5f, 0.46f}, {220, 80}), "", 64);
    next.bold = true;
    oneLine(next);
    slot.next = &next;
    Image& price = UiFactory::image(t, "Price", UiFactory::at({0.5f, 0.16f}, {206, 76}), "pill", shade);
    slot.cost = &oneLine(UiFactory::label(price.transform(), "Cost", UiFactory::stretch(), "", 44));
    slot.button = &button;
    UiFactory::setSound(button, "purchase");
    button.gameObject().addComponent<UpgradeCardFx>()->price = &price;
}

GameObject& buildUpgradePanel(Transform& root, UpgradeManager& u) {
    Image& panel = UiFactory::image(root, "UpgradePanel", Box{{0, 0}, {1, 0}, {0, 420}, {0, 0}, {0.5f, 0}}, "", {0, 0, 0, 0.22f});
    Transform& t = panel.transform();
    upgradeButton(t, "BallAmountButton", "BALLS", 0.125f, green,
                  {u.button_ballAmount, u.costText_ballAmount, u.levelText_ballAmount, u.nextValue_ballAmount});
    upgradeButton(t, "SpeedButton", "SPEED", 0.375f, blue, {u.button_Speed, u.costText_Speed, u.levelText_Speed, u.nextValue_Speed});
    upgradeButton(t, "SizeButton", "SIZE", 0.625f, {0.70f, 0.45f, 0.95f, 1},
                  {u.button_Size, u.costText_Size, u.levelText_Size, u.nextValue_Size});
    upgradeButton(t, "DamageButton", "POWER", 0.875f, red,
                  {u.button_Damage, u.costText_Damage, u.levelText_Damage, u.nextValue_Damage});
    return panel.gameObject();
}

// The area behind every control: a tap anywhere on the field boosts the balls.
void buildTapArea(Transform& root, TapControll& tap) {
    Image& area = UiFactory::image(root, "TapArea", UiFactory::stretch(), "", {0, 0, 0, 0});
    area.gameObject().addComponent<Button>()->onClick().add(&tap, &TapControll::doTap);
    // White with a dark shadow reads on a light floor and on a dark one alike.
    Label& hint = UiFactory::label(root, "TapHint", UiFactory::at({0.5f, 0.25f}, {900, 60}), "TAP TO SPEED UP!", 46);
    hint.bold = true;
    hint.shadowColor = {0.10f, 0.08f, 0.18f, 0.9f};
    oneLine(hint); // a narrow field shrinks it
    tap.tapTouchText = &hint.gameObject();
    // The hint keeps to the near edge of the field, whatever the window's shape.
    GameObject& edge = root.gameObject().scene().createObject("TapHintAnchor");
    edge.transform().setPosition(SceneValues::tapHintAnchor);
    hint.gameObject().addComponent<UI_WorldPos_Y>()->target = &edge.transform();
}

void buildStartControl(Transform& root, UpgradeManager& u) {
    GameObject& start = UiFactory::node(root, "StartUI", UiFactory::stretch());
    // Below the figure, so the picture of the level stays in view until play starts.
    Button& button = UiFactory::button(start.transform(), "StartButton", UiFactory::at({0.5f, 0.31f}, {480, 150}), "START", gold);
    button.onClick().add(&u, &UpgradeManager::doStart);
    // A gentle breathing draws the eye to the one thing to press.
    auto* bounce = button.gameObject().addComponent<UI_ScaleBounce>();
    bounce->scaleUp = {1.07f, 1.07f, 1.0f};
    bounce->rotateZ = {0.0f, 0.0f, 2.5f};
    u.startUI = &start;
}

void boostRow(Transform& panel, BoostPanel& boost, const std::string& name, const std::string& title,
              float y) {
    Image& row = UiFactory::image(panel, name, Box{{0, y}, {1, y}, {-80, 220}, {0, 0}, {0.5f, 0.5f}}, "panel", shade);
    Transform& t = row.transform();
    UiFactory::label(t, "Title", Box{{0, 0.7f}, {0, 0.7f}, {560, 70}, {40, 0}, {0, 0.5f}}, title, 46).alignment = TextAlign::Left;
    Label& level = UiFactory::label(t, "Level", Box{{0, 0.3f}, {0, 0.3f}, {240, 60}, {40, 0}, {0, 0.5f}}, "", 40, faint);
    level.alignment = TextAlign::Left;
    boost.LevelText = &level;
    boost.nextValueText = &UiFactory::label(t, "Value", UiFactory::at({0.56f, 0.3f}, {200, 60}), "", 44);
    Button& buy = UiFactory::button(t, "BuyButton", corner({1, 0.5f}, {250, 130}, {-30, 0}), "", blue);
    UiFactory::icon(buy.transform(), "Icon", Box{{0, 0.5f}, {0, 0.5f}, {64, 64}, {24, 0}, {0, 0.5f}}, "diamond");
    boost.costText = &UiFactory::label(buy.transform(), "Cost", Box{{0, 0}, {1, 1}, {-90, 0}, {40, 0}, {0.5f, 0.5f}}, "", 46);
    buy.onClick().add(&boost, &BoostPanel::hit_Button);
    UiFactory::setSound(buy, "purchase");
    boost.Button = &buy;
}

void buildBoosts(Transform& root, GameObject& managers) {
    Transform& panel = UiFactory::modal(root, "BoostsPanel", "BOOSTS", {940, 1020});
    GameObject* panelObject = &panel.parent()->gameObject();
    // The boosts live on an object that is always active, so their buttons (and the alert
    // marker that watches them) stay up to date while the panel is closed.
    auto* profit = managers.addComponent<Boost_Profit>();
    auto* offline = managers.addComponent<Boost_OfflineReward>();
    auto* diamond = managers.addComponent<Boost_Diamond>();
    boostRow(panel, *profit, "ProfitBoost", "PROFIT", 0.66f);
    boostRow(panel, *offline, "OfflineBoost", "OFFLINE EARNINGS", 0.42f);
    boostRow(panel, *diamond, "DiamondBoost", "DIAMOND CHANCE", 0.18f);

    Button& open = UiFactory::button(root, "BoostsButton", corner({1, 1}, {200, 120}, {-30, -250}), "BOOST", blue,
                                     [panelObject] { panelObject->setActive(true); });
    Image& marker = UiFactory::icon(open.transform(), "AlertMarker", corner({1, 1}, {54, 54}, {14, 14}), "circle", red);
    auto* alert = open.gameObject().addComponent<Alert_Icon>();
    alert->alertGo = &marker.gameObject();
    alert->buttons = {profit->Button, offline->Button, diamond->Button};
}

// The earnings are only ever taken, never thrown away: the panel has no X, and a tap beside it
// or the back key claims them as the button does.
void buildOfflinePanel(Transform& root, OfflineRewards& offline) {
    Transform& panel = UiFactory::modal(root, "OfflinePanel", "WELCOME BACK!", {900, 760},
                                        {.sortingOrder = UiLayers::offlinePanel, .closeButton = false, .closesOnDismiss = false});
    UiFactory::modalOf(panel).onDismiss().add(&offline, &OfflineRewards::claimReward);
    UiFactory::label(panel, "Message", UiFactory::at({0.5f, 0.66f}, {780, 90}), "While you were away you earned", 44, faint);
    UiFactory::icon(panel, "Coin", UiFactory::at({0.5f, 0.47f}, {120, 120}), "coin");
    Label& earned = UiFactory::label(panel, "Earned", UiFactory::at({0.5f, 0.33f}, {780, 110}), "", 96);
    earned.bold = true;
    Button& claim = UiFactory::button(panel, "ClaimButton", UiFactory::at({0.5f, 0.13f}, {440, 140}), "CLAIM", green);
    claim.onClick().add(&offline, &OfflineRewards::claimReward);
    offline.claimRewardPanel = &panel.parent()->gameObject();
    offline.earnedText = &earned;
    offline.buttonT = &claim.transform();
}
} // namespace

LevelScreen::Built LevelScreen::build(Scene& scene, const Managers& m) {
    Canvas& canvas = UiFactory::canvas(scene, "Canvas");
    Transform& root = canvas.transform();
    buildTapArea(root, m.tap);
    Transform& badges = CubeBadges::buildLayer(root);
    Counters counters = buildTopBar(root, m);
    GameObject& upgradePanel = buildUpgradePanel(root, m.upgrades);
    buildStartControl(root, m.upgrades);
    buildBoosts(root, m.upgrades.gameObject());
    buildOfflinePanel(root, m.offline);
    MissionsPanel::build(root, m.missions);
    LeaderboardPanel::build(root, m.upgrades.gameObject(), m.ledger);
    SettingsPanel::build(root, m.upgrades.gameObject());
    Built built{LevelOutcomeScene::buildScreen(root), &upgradePanel, &root, &badges, {}};

    // The loading screen and the fade cover everything, panels included, and take no press.
    Modal& loading = UiFactory::backdrop(root, "LoadingPanel", {0.13f, 0.11f, 0.22f, 1}, UiLayers::loading);
    m.game.fake_LoadingPanel = &loading.gameObject();
    m.game.fake_loadingBar = &UiFactory::bar(loading.transform(), "LoadingBar", UiFactory::at({0.5f, 0.45f}, {720, 56}),
                                             {1, 1, 1, 0.18f}, gold);
    m.game.blackFade = UiFactory::backdrop(root, "BlackFade", {0, 0, 0, 1}, UiLayers::fade).getComponent<Image>();

    // Over the level's HUD and under the panels: the coins a bumper pays must not float over an
    // open panel.
    built.effects = &RewardEffectsScene::build(scene, {root, counters.coins, counters.diamonds, &m.camera, &m.ballSpawner});
    return built;
}
