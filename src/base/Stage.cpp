/*
 * Keeps one island's bought and complete flags and derives its land, button, parts and percentage
 * from them. Both doInit and a paid press on the unlock button enter checkUnlockState, which for a
 * bought island goes on through checkStageParts to checkComplete, and a full set of parts sends
 * the camera onward through the manager. RestoreState copies the flags unchecked, so
 * settleRestoredState has to run before that chain does. The ledger and manager references are
 * static and shared by all stages.
 */
#include "base/Stage.h"

#include <algorithm>
#include <string>

#include "base/BaseManager.h"
#include "base/CameraSnap.h"
#include "base/StageParts.h"
#include "economy/ExtensionMethods.h"
#include "economy/UpgradeCalculate.h"
#include "persistence/RecordReader.h"
#include "persistence/RecordWriter.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"

using namespace platform;

Ref<UpgradeCalculate> Stage::upgradeCalculate;
Ref<BaseManager> Stage::baseManager;

void Stage::start() {
    if (TitleText) TitleText->setText(std::string(stageS) + std::to_string(StageNum));
    upgradeCalculate = UpgradeCalculate::Instance;
    baseManager = BaseManager::Instance;
}

void Stage::onEnable() {
    // Paired with the removal in onDisable. A registration left behind could make one press charge
    // the price twice.
    if (unlockButton) unlockButton->onClick().add(this, &Stage::clicked_unlockeButton);
}

void Stage::onDisable() {
    if (unlockButton) unlockButton->onClick().remove(this, &Stage::clicked_unlockeButton);
}

void Stage::doInit() {
    // Fetched again so that the ledger is there even if start has not run yet.
    upgradeCalculate = UpgradeCalculate::Instance;
    if (costText) costText->setText(ExtensionMethods::ScoreShow(requiredMoney));
    checkUnlockState();
}

void Stage::checkUnlockState() {
    if (unlockButton) unlockButton->gameObject().setActive(!isStageUnLocked);
    if (fakeLand) fakeLand->setActive(!isStageUnLocked);
    if (realLand) realLand->setActive(isStageUnLocked);
    if (isStageUnLocked) {
        checkStageParts();
        return;
    }
    for (const Ref<StageParts>& part : stageParts)
        if (part) part->ShowHideParts(false);
}

void Stage::checkStageParts() {
    // Two passes: the first turns off the button of each unbought part, the second sets parts up
    // in buying order and stops after the first unbought one. With bought, unbought, unbought, the
    // second pass handles the first two and leaves the third with its button off.
    for (const Ref<StageParts>& part : stageParts)
        if (part && !part->isUnlocked) part->turnOffButton();
    for (const Ref<StageParts>& part : stageParts) {
        if (!part) continue;
        part->doInit();
        part->checkIfUnlocked();
        if (!part->isUnlocked) break;
    }
    checkComplete();
}

void Stage::checkComplete() {
    const auto bought = std::count_if(stageParts.begin(), stageParts.end(), [](const Ref<StageParts>& p) { return p && p->isUnlocked; });
    progress = static_cast<std::int32_t>(bought);
    const auto count = static_cast<float>(stageParts.size());
    // The cast truncates: 1 of 3 shows 33, 2 of 3 shows 66 and 3 of 3 shows 100. The guard avoids
    // dividing by zero when there are no parts.
    const int percentage = count > 0.0f ? static_cast<int>(static_cast<float>(progress) / count * 100.0f) : 0;
    if (percCompleteText) percCompleteText->setText(std::to_string(percentage) + std::string(percS));
    if (progress >= static_cast<std::int32_t>(stageParts.size())) {
        // Must be set before goToNextStage, which searches these flags and would otherwise pick
        // this stage again.
        isStageComplete = true;
        if (baseManager) baseManager->goToNextStage();
    }
}

void Stage::showHideStageObject(bool toggle) {
    if (stageObject) stageObject->setActive(toggle);
}

void Stage::clicked_unlockeButton() {
    UpgradeCalculate* ledger = upgradeCalculate.get();
    // Checked again here because the button's state dates from the last lateUpdate and the coins
    // may have changed since. Holding exactly the price is enough.
    if (ledger == nullptr || ledger->playerCoins < requiredMoney) return;
    ledger->playerCoins -= requiredMoney;
    isStageUnLocked = true;
    checkUnlockState();
}

void Stage::lateUpdate() {
    const CameraSnap* snap = baseManager ? baseManager->cameraSnap.get() : nullptr;
    const bool touching = snap && snap->isTouching;
    // minPointNum counts from 0 and StageNum from 1, so nearest point 2 activates stage 3. With no
    // touch and another stage nearest, neither branch runs and the flag keeps its value.
    if (snap && snap->minPointNum + 1 == StageNum && !touching)
        isStageActive = true;
    else if (touching)
        isStageActive = false;
    if (GameObject* panel = buttonPanel.get()) panel->setActive(isStageActive);
    if (isStageUnLocked) return;
    Button* button = unlockButton.get();
    const UpgradeCalculate* ledger = upgradeCalculate.get();
    if (button != nullptr && ledger != nullptr) button->setInteractable(ledger->playerCoins >= requiredMoney);
}

// Returns null for a part number without a price. The pointer refers into partsDiamondsReq and is
// valid only until that list is changed in size.
const BigValue* Stage::partPrice(std::int32_t partNum) const {
    if (partNum < 0 || partNum >= static_cast<std::int32_t>(partsDiamondsReq.size())) return nullptr;
    return &partsDiamondsReq[static_cast<std::size_t>(partNum)];
}

bool Stage::allPartsBought() const {
    return std::all_of(stageParts.begin(), stageParts.end(), [](const Ref<StageParts>& p) { return !p || p->isUnlocked; });
}

// Bought parts outweigh the saved flags. A stage saved as locked and complete with 2 of 4 parts
// bought becomes unlocked, then incomplete; the lock is settled first because completeness depends
// on it.
void Stage::settleRestoredState() {
    const bool anyBought = std::any_of(stageParts.begin(), stageParts.end(), [](const Ref<StageParts>& p) { return p && p->isUnlocked; });
    if (!isStageUnLocked && (isStageComplete || anyBought)) {
        Log::warning("base: island ", StageNum, " was saved as locked but ", isStageComplete ? "complete" : "with bought parts",
                     "; it counts as bought");
        isStageUnLocked = true;
    }
    const bool complete = isStageUnLocked && allPartsBought();
    if (isStageComplete != complete) {
        Log::warning("base: island ", StageNum, " was saved as ", isStageComplete ? "complete" : "incomplete", " but ",
                     complete ? "all" : "not all", " of its parts are bought; it counts as ", complete ? "complete" : "incomplete");
        isStageComplete = complete;
    }
}

std::unique_ptr<SaveRecord> Stage::CaptureState() const {
    auto data = std::make_unique<SaveData>();
    data->isStageUnLocked_s = isStageUnLocked;
    data->isStageComplete_s = isStageComplete;
    return data;
}

bool Stage::RestoreState(const SaveRecord& state) {
    const auto* data = dynamic_cast<const SaveData*>(&state);
    // A record of another type leaves both flags untouched.
    if (data == nullptr) return false;
    isStageUnLocked = data->isStageUnLocked_s;
    isStageComplete = data->isStageComplete_s;
    return true;
}

// The keys must match those in decode. Renaming one would also leave earlier saves without a value
// under the new key.
void Stage::SaveData::encode(RecordWriter& out) const {
    out.boolean("isStageUnLocked_s", isStageUnLocked_s);
    out.boolean("isStageComplete_s", isStageComplete_s);
}

std::unique_ptr<SaveRecord> Stage::SaveData::decode(RecordReader& in) {
    auto data = std::make_unique<SaveData>();
    data->isStageUnLocked_s = in.boolean("isStageUnLocked_s");
    data->isStageComplete_s = in.boolean("isStageComplete_s");
    return data;
}
