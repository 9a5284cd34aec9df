#pragma once
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "economy/BigValue.h"
#include "persistence/ISaveable.h"
#include "platform/core/GameObject.h"

class UpgradeCalculate;
namespace platform {
class Button;
class Image;
class Label;
} // namespace platform

// The shape every mission shares: a level, a counter against the target of that level, a reward
// in diamonds, and a row on the missions panel (bar, progress, target and reward texts, reward
// button). Collecting pays the reward, plays the diamond bundle from the button, clears the
// counter and moves on to the next level; missions never end. The members differ in the type of
// their counter (CountedMission), in how the target follows the level, and in their reward curve.
class Mission : public platform::Component, public ISaveable {
public:
    static constexpr const char* slashS = "/";

    // Scene data.
    platform::Ref<UpgradeCalculate> upgradeCalculate; // the ledger: pays the diamonds
    platform::Ref<platform::Label> rewardText;
    platform::Ref<platform::Image> progressBar;
    platform::Ref<platform::Label> currentProgressText;
    platform::Ref<platform::Label> targetText;
    platform::Ref<platform::Button> rewardButton; // its click is wired to collect_reward

    // The reward visuals (IRewardEffects), taken when the mission starts.
    platform::Ref<platform::Component> poolManager;

    BigValue rewardAmount; // in diamonds, for the current level

    // Pays the reward once the counter has reached the target; does nothing before.
    void collect_reward();

    // Target and reward of the current level, with their texts; returns the reward.
    BigValue getRewardAmount();
    // The counter's text and the bar.
    virtual void updateUI();
    void getStatValues();

    std::int32_t missionLevel() const { return level_; }
    virtual bool targetReached() const = 0;

    // Level, counter, target and reward, for the script's dump.
    nlohmann::json dumpState() const;

protected:
    // `level` is the member's own level field (Level_mission, Level_doUpgrades …), which the
    // shared steps read and raise.
    explicit Mission(std::int32_t& level) : level_(level) {}

    void onEnable() override;
    void start() override;
    void lateUpdate() override;

    // Sets the target of the current level.
    virtual void setTarget() = 0;
    virtual void clearCounter() = 0;
    virtual std::string progressValueText() const = 0;
    virtual std::string targetValueText() const = 0;
    virtual float progressFill() const = 0;
    // The diamonds paid at `level`: most members follow the cost curve (15, 1, 50, 0).
    virtual BigValue rewardAt(std::int32_t level) const;

    std::int32_t& level_;
};
