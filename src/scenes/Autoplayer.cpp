/*
 * Plays the game through the host's clicks and reports on it. Each step first observes the level,
 * so that times are taken to the frame, and then, once the decision interval has passed, acts on
 * what the screen offers. Pressing START opens a fresh run_, which observe follows until the level
 * is cleared; the count of cleared levels then picks the frame and decides when to quit. The
 * report files are opened by the first step, before anything is observed.
 */
#include "scenes/Autoplayer.h"

#include <array>
#include <charconv>
#include <memory>

#include "economy/BoostPanel.h"
#include "economy/OfflineRewards.h"
#include "economy/UpgradeCalculate.h"
#include "economy/UpgradeManager.h"
#include "levels/GameManager.h"
#include "levels/PieceManager.h"
#include "levels/TrackProgress.h"
#include "missions/MissionManager.h"
#include "missions/Mission_Playtime.h"
#include "missions/Mission_doUpgrades.h"
#include "missions/Mission_missionTemplate.h"
#include "platform/app/Host.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"

using namespace platform;

namespace {
// The cost is a pointer to member, so the constant table can be read against the live manager and
// sees its current prices.
struct Card {
    const char* button;
    BigValue UpgradeManager::*cost;
};
constexpr std::array<Card, 4> kCards{{{"BallAmountButton", &UpgradeManager::cost_ballAmount},
                                      {"SpeedButton", &UpgradeManager::cost_Speed},
                                      {"SizeButton", &UpgradeManager::cost_Size},
                                      {"DamageButton", &UpgradeManager::cost_Damage}}};

// The function fetches the mission at each look, so the table holds no pointer that could go
// stale; it may give null.
struct MissionRow {
    const char* row;
    Mission* (*mission)(const MissionManager&);
};
const std::array<MissionRow, 4> kMissionRows{{
    {"CubesRow", [](const MissionManager& m) -> Mission* { return m.mission_DestroyCubes.get(); }},
    {"LevelsRow", [](const MissionManager& m) -> Mission* { return m.mission_DoLevels.get(); }},
    {"UpgradesRow", [](const MissionManager& m) -> Mission* { return m.mission_DoUpgrades.get(); }},
    {"PlaytimeRow", [](const MissionManager& m) -> Mission* { return m.mission_Playtime.get(); }},
}};

// The order matters: buyBoost pairs these names by index with the BoostPanel components it finds
// on the upgrade manager's object.
constexpr std::array<const char*, 3> kBoostRows{"ProfitBoost", "OfflineBoost", "DiamondBoost"};

// The whole text has to be a number of zero or more: "12" passes, "12x" fails because parsing
// stops before the end, and "-1" fails the last test. `out` may be written even when the result is
// false.
bool parseLevels(const std::string& text, int& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size() && out >= 0;
}
} // namespace

void Autoplayer::addTo(Host& host) {
    // The player lives as long as the host's list of policies, which outlives every frame.
    auto player = std::make_shared<Autoplayer>(host);
    host.addPolicy(policyName, [player](std::string& error) { return player->step(error); });
}

Autoplayer::Autoplayer(Host& host) : host_(host) {}

double Autoplayer::now() const { return host_.engine().clock().unscaledTime; }

bool Autoplayer::openFiles(std::string& error) {
    opened_ = true;
    const auto& extra = host_.options().extraValues;
    if (auto it = extra.find(levelsOption); it != extra.end() && !parseLevels(it->second, lastLevel_))
        return error = std::string("bad value for ") + levelsOption + ": '" + it->second + "' (a number of levels)", false;
    levels_.open(host_.dataDir() / levelsFile, std::ios::trunc);
    trace_.open(host_.dataDir() / traceFile, std::ios::trunc);
    if (!levels_ || !trace_) return error = "cannot write the autoplay reports in " + host_.dataDir().string(), false;
    // The columns have to stay in the order in which writeLevelRow streams its values.
    levels_ << "level,template,kind,seconds,first_percent_seconds,coins,diamonds,ball_amount,ball_speed,ball_size,"
               "ball_damage,boost_profit,boost_offline,boost_diamond,missions_collected,cube_missions_total,total_seconds,earned,offline_2h\n";
    trace_ << "total_seconds,level,level_seconds,progress,coins,diamonds,earned\n";
    return true;
}

bool Autoplayer::step(std::string& error) {
    if (!opened_ && !openFiles(error)) return false;
    double t = now();
    observe(t);
    // The small tolerance absorbs rounding: frame times added up can land a hair below 0.1 and
    // would otherwise push the look back a whole frame.
    if (t + 1e-9 < nextDecision_) return true;
    // Counted from this frame, not from the planned time, so a long frame is followed by one look
    // and not by a burst of them.
    nextDecision_ = t + decisionInterval;
    return act(error);
}

bool Autoplayer::clickable(const std::string& pathOrName) const { return host_.canClick(pathOrName); }

bool Autoplayer::act(std::string& error) {
    GameManager* game = GameManager::Instance.get();
    UpgradeManager* upgrades = UpgradeManager::Instance.get();
    if (game == nullptr || upgrades == nullptr) return true; // the game scene is still loading
    if (clickable("ClaimButton")) return host_.click("ClaimButton", error);
    // A pending claim or frame choice ends the look here, so nothing is bought until it has been
    // dealt with.
    if (clickable("ConfirmFrame")) return chooseFrame(error);
    // A won level shows START again before the next one is built: wait for that one.
    const bool newLevel = !run_.root || run_.root.get() != game->levelParent.get();
    if (newLevel && clickable("StartButton")) {
        if (lastLevel_ > 0 && levelsCleared_ >= lastLevel_) {
            host_.engine().requestQuit(); // the last win is confirmed and saved
            return true;
        }
        // The new run has to be filled in before the click: the stored root is what makes newLevel
        // false until the game builds another level, and startedAt is what switches observe on.
        run_ = LevelRun{};
        run_.level = game->LevelNumber;
        run_.startedAt = now();
        run_.root = game->levelParent;
        run_.painting = painting();
        return host_.click("StartButton", error);
    }
    if (!upgrades->hasStarted || run_.cleared) return true;
    // Each helper gives true when it has nothing to press and false when a click failed, so the
    // chain stops at the first failure with `error` set.
    return buyCheapestCard(error) && tapWhileBoostHelps(error) && claimMissions(error) && buyBoost(error);
}

bool Autoplayer::chooseFrame(std::string& error) {
    // The options rotate with the wins. observe has already counted this win, so the first one
    // takes FrameOption2 and the fourth FrameOption1.
    const std::string option = "FrameOption" + std::to_string(levelsCleared_ % 4 + 1);
    return host_.click(option, error) && host_.click("ConfirmFrame", error);
}

bool Autoplayer::buyCheapestCard(std::string& error) {
    // One purchase a look, as a finger makes them: a button's state (its MAX among them) follows
    // the purchase only after the frame's updates, so a second press in the same frame could buy
    // past the last level.
    const UpgradeManager& u = *UpgradeManager::Instance;
    const BigValue& coins = UpgradeCalculate::Instance->playerCoins;
    const Card* cheapest = nullptr;
    // A price equal to the coins is affordable, and a tie keeps the earlier card: with 30 coins
    // and prices of 40, 25, 25 and 60, SpeedButton is pressed.
    for (const Card& card : kCards)
        if (u.*card.cost <= coins && clickable(card.button) && (cheapest == nullptr || u.*card.cost < u.*cheapest->cost))
            cheapest = &card;
    return cheapest == nullptr || host_.click(cheapest->button, error);
}

bool Autoplayer::tapWhileBoostHelps(std::string& error) {
    if (UpgradeManager::Instance->isTapping || !clickable("TapArea")) return true;
    return host_.click("TapArea", error);
}

bool Autoplayer::pressInPanel(const std::string& openButton, const std::string& button, const std::string& closeButton,
                              std::string& error) {
    // The order is open, press, close; a failed press skips the closing click and leaves the panel
    // open.
    return host_.click(openButton, error) && host_.click(button, error) && host_.click(closeButton, error);
}

bool Autoplayer::claimMissions(std::string& error) {
    MissionManager* missions = MissionManager::Instance.get();
    if (missions == nullptr || !clickable("MissionsButton")) return true;
    for (const MissionRow& row : kMissionRows) {
        Mission* mission = row.mission(*missions);
        // The button's own state is read before the panel is opened, so the panel is opened just
        // for a reward that can be collected.
        if (!mission || !mission->rewardButton || !mission->rewardButton->interactable()) continue;
        const std::string panel = "Canvas/MissionsPanel/Panel/";
        if (!pressInPanel("MissionsButton", panel + row.row + "/RewardButton", panel + "CloseButton", error)) return false;
        ++run_.missionsCollected;
        // This total runs over the whole session, while run_.missionsCollected starts again from
        // zero with each START.
        if (mission == missions->mission_DestroyCubes.get()) ++cubeMissionsCollected_;
    }
    return true;
}

bool Autoplayer::buyBoost(std::string& error) {
    if (!clickable("BoostsButton")) return true;
    std::vector<BoostPanel*> boosts = UpgradeManager::Instance->gameObject().getComponents<BoostPanel>();
    BoostPanel* cheapest = nullptr;
    std::size_t row = 0;
    // Stops at the shorter of the two lists, so a component without a row name is never looked up.
    for (std::size_t i = 0; i < boosts.size() && i < kBoostRows.size(); ++i) {
        BoostPanel* boost = boosts[i];
        if (!boost->Button || !boost->Button->interactable()) continue;
        // `row` has to move together with `cheapest`, as it names the panel row to press. On equal
        // prices the earlier row stays.
        if (cheapest == nullptr || boost->moneyReq < cheapest->moneyReq) cheapest = boost, row = i;
    }
    if (cheapest == nullptr) return true;
    const std::string panel = "Canvas/BoostsPanel/Panel/";
    return pressInPanel("BoostsButton", panel + kBoostRows[row] + "/BuyButton", panel + "CloseButton", error);
}

TrackProgress* Autoplayer::painting() const {
    GameManager* game = GameManager::Instance.get();
    if (game == nullptr || !game->levelParent) return nullptr;
    return game->levelParent->getComponentInChildren<TrackProgress>(true);
}

float Autoplayer::progress() const {
    // `final` is a percentage, so 37 gives 0.37; a completed painting counts as 1 whatever its
    // percentage says.
    if (TrackProgress* track = run_.painting.get()) return track->isLevelComplete ? 1.0f : track->final / 100.0f;
    PieceManager* pieces = PieceManager::Instance.get();
    return pieces ? pieces->progress : 0.0f;
}

void Autoplayer::observe(double t) {
    // Nothing is recorded before the first START or after the win, which is why a level gets one
    // row.
    if (run_.startedAt < 0.0 || run_.cleared) return;
    float share = progress();
    if (run_.firstPercentAt < 0.0 && share >= 0.01f) run_.firstPercentAt = t;
    if (t + 1e-9 >= nextTrace_) {
        nextTrace_ = t + traceInterval;
        writeTrace(t);
    }
    TrackProgress* track = run_.painting.get();
    // A painted level is judged by its own flag, a figure by the share of pieces gone.
    bool cleared = track ? track->isLevelComplete : share >= PieceManager::clearedAt;
    if (!cleared) return;
    run_.cleared = true;
    ++levelsCleared_;
    // Written even if a second has not passed since the last trace row, so the trace reaches the
    // moment of the win.
    writeTrace(t);
    writeLevelRow(t);
}

void Autoplayer::writeLevelRow(double t) {
    const UpgradeCalculate& l = *UpgradeCalculate::Instance;
    const GameManager& game = *GameManager::Instance;
    // Turns a clock time into seconds of this level: a start at 12.5 and a mark at 14.0 give 1.5.
    // A mark that was never set stays -1.
    auto sinceStart = [&](double at) { return at < 0.0 ? -1.0 : at - run_.startedAt; };
    levels_ << run_.level << ',' << game.levelPathNumber << ',' << (run_.painting ? "painting" : "figure") << ','
            << sinceStart(t) << ',' << sinceStart(run_.firstPercentAt) << ',' << l.playerCoins.ToDouble() << ','
            << l.playerDiamonds.ToDouble() << ',' << l.Level_ballAmount << ',' << l.Level_ballSpeed << ','
            << l.Level_ballSize << ',' << l.Level_ballDamage << ',' << l.Level_Multiplier << ',' << l.Level_Offline
            << ',' << l.Level_DiamondChance << ',' << run_.missionsCollected << ',' << cubeMissionsCollected_ << ',' << t << ','
            << l.totalCoinsEarned.ToDouble() << ',' << twoHoursAway() << '\n'
            << std::flush;
}

void Autoplayer::writeTrace(double t) {
    const UpgradeCalculate* l = UpgradeCalculate::Instance.get();
    if (l == nullptr) return;
    trace_ << t << ',' << run_.level << ',' << t - run_.startedAt << ',' << progress() << ','
           << l->playerCoins.ToDouble() << ',' << l->playerDiamonds.ToDouble() << ',' << l->totalCoinsEarned.ToDouble()
           << '\n';
}

double Autoplayer::twoHoursAway() const {
    const OfflineRewards* offline = UpgradeManager::Instance->gameObject().getComponent<OfflineRewards>();
    if (offline == nullptr) return 0.0;
    // A claim goes through the coin gain, where the profit multiplier applies.
    return offline->rewardFor(120.0).ToDouble() * UpgradeCalculate::Instance->MultiplierValue;
}
