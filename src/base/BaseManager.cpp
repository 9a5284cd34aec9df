/*
 * Coordinates the row of islands without owning their state: each stage holds its own flags, and
 * this code asks which one comes first among the unfinished and passes that index to the camera
 * and the coin check. getLastIncompleteStageNumber recomputes the index on each call, so a stage
 * that has just been finished is taken into account at once. The saved records must be restored
 * before start runs, because it settles contradictory flags before the index is first computed. A
 * stage that completes calls back into goToNextStage, which moves the camera on.
 */
#include "base/BaseManager.h"

#include <algorithm>

#include "base/CameraSnap.h"
#include "base/Stage.h"
#include "base/StageParts.h"
#include "economy/UpgradeCalculate.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/input/DragCamera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Label.h"

using namespace platform;

Ref<BaseManager> BaseManager::Instance;

void BaseManager::awake() { claimInstance(Instance); }

void BaseManager::onDestroy() {
    // Cleared only if it still points here, so destroying an old manager does not wipe the claim
    // of a newer one.
    if (Instance.get() == this) Instance = nullptr;
}

void BaseManager::start() {
    upgradeCalculate = UpgradeCalculate::Instance;
    // Every saved record has been restored by now: a damaged one must not leave a stage that
    // contradicts its parts.
    for (const Ref<Stage>& stage : stages)
        if (stage) stage->settleRestoredState();
    // Called for its side effect on stageToUnlock. It has to follow the settling, which can flip
    // isStageComplete.
    getLastIncompleteStageNumber();
}

void BaseManager::loadStages() {
    if (baseWorldCanvs) baseWorldCanvs->setEnabled(true);
    for (const Ref<Stage>& stage : stages) {
        if (!stage) continue;
        stage->showHideStageObject(true);
        stage->doInit();
    }
    // doInit can already start a snap for a stage that is complete, but with none complete nothing
    // would have moved the camera. A repeated call just replaces the running snap.
    goToNextStage();
}

void BaseManager::disableStages() {
    if (baseWorldCanvs) baseWorldCanvs->setEnabled(false);
    for (const Ref<Stage>& stage : stages)
        if (stage) stage->showHideStageObject(false);
}

void BaseManager::goToNextStage() {
    const std::int32_t next = getLastIncompleteStageNumber();
    if (cameraSnap) cameraSnap->snapToStage(next);
}

void BaseManager::toggleButonsPanel(bool toggle) {
    if (base3DCanvas) base3DCanvas->setEnabled(toggle);
    if (backButtonPanel) backButtonPanel->setActive(!toggle);
    if (UI_2D_Parent) UI_2D_Parent->gameObject().setActive(!toggle);
    if (dragCamera) dragCamera->setEnabled(!toggle);
}

std::int32_t BaseManager::getLastIncompleteStageNumber() {
    // Starts from the last index for the case that all stages are complete: flags complete,
    // complete, incomplete give 2, and three complete ones give 2 as well. An empty row gives -1
    // here, raised to 0 below.
    std::int32_t found = static_cast<std::int32_t>(stages.size()) - 1;
    for (std::size_t i = 0; i < stages.size(); ++i) {
        if (stages[i] && !stages[i]->isStageComplete) {
            found = static_cast<std::int32_t>(i);
            break;
        }
    }
    stageToUnlock = std::max(found, 0);
    return stageToUnlock;
}

bool BaseManager::checkForMoney() {
    // The empty check must come before the indexing, since an empty row still yields index 0.
    if (stages.empty() || !upgradeCalculate) return false;
    const Ref<Stage>& stage = stages[static_cast<std::size_t>(getLastIncompleteStageNumber())];
    if (!stage || stage->isStageUnLocked) return false;
    return upgradeCalculate->playerCoins >= stage->requiredMoney;
}

bool BaseManager::checkForDiamonds() const {
    if (!upgradeCalculate) return false;
    for (const Ref<Stage>& stage : stages) {
        if (!stage || !stage->isStageUnLocked) continue;
        for (std::size_t i = 0; i < stage->stageParts.size(); ++i) {
            const Ref<StageParts>& part = stage->stageParts[i];
            // Prices match parts by index. A part without a price entry is skipped rather than
            // taken as free.
            if (part && !part->isUnlocked && i < stage->partsDiamondsReq.size() &&
                stage->partsDiamondsReq[i] <= upgradeCalculate->playerDiamonds)
                return true;
        }
    }
    return false;
}

void BaseManager::dumpGlobal(nlohmann::json& root) const {
    nlohmann::json list = nlohmann::json::array();
    for (const Ref<Stage>& stage : stages) {
        if (!stage) continue;
        nlohmann::json parts = nlohmann::json::array();
        for (const Ref<StageParts>& part : stage->stageParts)
            if (part) parts.push_back({{"isUnlocked", part->isUnlocked}, {"currentSelectPart", part->currentSelectPart}});
        list.push_back({{"StageNum", stage->StageNum},
                        {"isStageUnLocked", stage->isStageUnLocked},
                        {"isStageComplete", stage->isStageComplete},
                        {"isStageActive", stage->isStageActive},
                        {"percCompleteText", stage->percCompleteText ? stage->percCompleteText->text() : ""},
                        {"stageParts", std::move(parts)}});
    }
    // Stays null unless both the snap component and its camera are present.
    nlohmann::json camera = nullptr;
    if (cameraSnap && cameraSnap->camT) {
        const glm::vec3 p = cameraSnap->camT->position();
        camera = {{"minPointNum", cameraSnap->minPointNum}, {"isTouching", cameraSnap->isTouching}, {"position", {p.x, p.y, p.z}}};
    }
    root["BaseManager"] = {{"stageToUnlock", stageToUnlock},
                           {"stages", std::move(list)},
                           {"minPointNum", cameraSnap ? cameraSnap->minPointNum : -1},
                           {"camera", std::move(camera)}};
}
