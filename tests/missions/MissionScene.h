#pragma once
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "economy/IRewardEffects.h"
#include "economy/LedgerScene.h"
#include "missions/Mission.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"

// Records the diamond bundles the missions start.
class FakeRewardEffects : public platform::Component, public IRewardEffects {
public:
    struct Bundle {
        glm::vec3 point;
        bool isRectPoint;
    };
    std::vector<Bundle> diamondBundles;

    void FX_spawnBudleNotes(glm::vec3, bool) override { ADD_FAILURE() << "missions pay diamonds, not coins"; }
    void FX_spawnBudleDiamonds(glm::vec3 point, bool isRectPoint) override { diamondBundles.push_back({point, isRectPoint}); }

protected:
    void awake() override { IRewardEffects::Instance = this; }
};

// A ledger, the reward effects and missions with a row each (texts, bar and a reward button
// wired to collect_reward), as the level screen gives them.
class MissionScene : public LedgerScene {
public:
    MissionScene() { effects = add<FakeRewardEffects>("Effects", [](FakeRewardEffects&) {}); }

    // A mission on its own object with its row, woken at once; `setup` fills its fields first.
    template <class M, class F = void (*)(M&)> M& mission(const std::string& name, F setup = [](M&) {}) {
        return *add<M>(name.c_str(), [&](M& m) {
            platform::Scene& s = engine->activeScene();
            platform::Transform& row = s.createObject(name + " Row").transform();
            row.setPosition({700, 300, 0});
            m.upgradeCalculate = ledger;
            m.rewardText = s.createObject("Reward", &row).addComponent<platform::Label>();
            m.currentProgressText = s.createObject("Progress", &row).addComponent<platform::Label>();
            m.targetText = s.createObject("Target", &row).addComponent<platform::Label>();
            m.progressBar = s.createObject("Bar", &row).addComponent<platform::Image>();
            m.rewardButton = s.createObject("RewardButton", &row).addComponent<platform::Button>();
            m.rewardButton->onClick().add(static_cast<Mission*>(&m), &Mission::collect_reward);
            engine->wake(row.gameObject());
            setup(m);
        });
    }

    // Progress, target and reward as the row shows them.
    static std::vector<std::string> texts(const Mission& m) {
        return {m.currentProgressText->text(), m.targetText->text(), m.rewardText->text()};
    }

    FakeRewardEffects* effects = nullptr;
};
