/*
 * Sells one part of an island for diamonds and lets the player switch between its look models. A
 * click on the unlock button buys the part or, once it is bought, reopens the choice for free; the
 * look buttons then swap the model, and the confirm button closes the choice and has the stage
 * check its parts. Look and confirm buttons belong to the base, so their clicks reach every
 * subscribed part, and isActive tells which part a look click is meant for. Only isUnlocked and
 * currentSelectPart are saved.
 */
#include "base/StageParts.h"

#include "base/BaseManager.h"
#include "base/Stage.h"
#include "economy/ExtensionMethods.h"
#include "economy/UpgradeCalculate.h"
#include "persistence/RecordReader.h"
#include "persistence/RecordWriter.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/tween/TweenRunner.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"

using namespace platform;

Ref<BaseManager> StageParts::baseManager;
Ref<UpgradeCalculate> StageParts::upgradeCalculate;
glm::vec4 StageParts::col{1.0f, 1.0f, 1.0f, 1.0f};

void StageParts::start() {
    baseManager = BaseManager::Instance;
    upgradeCalculate = UpgradeCalculate::Instance;
    if (isUnlocked) do_Unlocked();
    subscribe(true);
}

void StageParts::onDisable() { subscribe(false); }

void StageParts::subscribe(bool on) {
    BaseManager* base = baseManager.get();
    // A missing base or button becomes a null entry, which the loop below skips.
    const std::array<std::pair<Button*, void (StageParts::*)()>, 5> handlers{{
        {unlockButton.get(), &StageParts::clicked_unlockeButton},
        {base ? base->UI_3D_Buttons_0.get() : nullptr, &StageParts::clickedButton_0},
        {base ? base->UI_3D_Buttons_1.get() : nullptr, &StageParts::clickedButton_1},
        {base ? base->UI_3D_Buttons_2.get() : nullptr, &StageParts::clickedButton_2},
        {base ? base->UI_selectButton.get() : nullptr, &StageParts::clickedSelected},
    }};
    for (const auto& [button, handler] : handlers) {
        if (button == nullptr) continue;
        button->onClick().remove(this, handler); // never twice
        if (on) button->onClick().add(this, handler);
    }
}

void StageParts::ShowHideParts(bool toggle) {
    for (const Ref<Transform>& model : Parts)
        if (model) model->gameObject().setActive(toggle);
    if (unlockButton) unlockButton->gameObject().setActive(toggle);
}

void StageParts::turnOffButton() {
    if (unlockButton) unlockButton->gameObject().setActive(false);
}

void StageParts::doInit() {
    // col is static, so this sets the tint for all parts; do_Unlocked applies it only to bought
    // ones.
    col.a = boughtButtonAlpha;
    baseManager = BaseManager::Instance;
    upgradeCalculate = UpgradeCalculate::Instance;
    const BigValue* price = stage ? stage->partPrice(partNum) : nullptr;
    // Without a price the label keeps the text it had.
    if (costText && price) costText->setText(ExtensionMethods::ScoreShowNoDollar(*price));
    openChoice(false);
}

void StageParts::refreshStagePart() {
    doInit();
    checkIfUnlocked();
}

// On a locked island only the button is hidden and the models stay as they are. For an unbought
// part -1 matches no index, so every model is hidden; a bought part shows its chosen look.
void StageParts::checkIfUnlocked() {
    if (!stage || !stage->isStageUnLocked) {
        turnOffButton();
        return;
    }
    if (!isUnlocked) {
        showOnly(-1);
        do_Unlocked();
        return;
    }
    do_Unlocked();
    showOnly(currentSelectPart);
}

void StageParts::do_Unlocked() {
    if (!isUnlocked) {
        if (unlockButton) unlockButton->gameObject().setActive(true);
        return;
    }
    if (unlockButtonImage) unlockButtonImage->setColor(col);
    for (const Ref<GameObject>& object : buttonToHide)
        if (object) object->setActive(false);
}

// Everything is checked before anything changes: without a price, a ledger or enough diamonds, the
// click has no effect. With 50 diamonds and a price of 20, 30 remain and look 0 is shown.
void StageParts::clicked_unlockeButton() {
    if (isUnlocked) {
        turnOffButton();
        if (baseManager) baseManager->toggleButonsPanel(true);
        openChoice(true);
        showOnly(currentSelectPart);
        return;
    }
    const BigValue* price = stage ? stage->partPrice(partNum) : nullptr;
    UpgradeCalculate* ledger = upgradeCalculate.get();
    if (price == nullptr || ledger == nullptr || ledger->playerDiamonds < *price) return;
    turnOffButton();
    if (baseManager) baseManager->toggleButonsPanel(true);
    ledger->playerDiamonds -= *price;
    isUnlocked = true;
    // The choice must be open before look 0 is picked, because clickedButton returns at once while
    // isActive is false.
    openChoice(true);
    clickedButton(0);
}

// look indexes Parts directly, so callers must pass 0, 1 or 2.
void StageParts::clickedButton(int look) {
    if (!isActive) return;
    showOnly(look);
    if (Parts[static_cast<std::size_t>(look)]) doPunch(*Parts[static_cast<std::size_t>(look)]);
    currentSelectPart = look;
}

void StageParts::clickedSelected() {
    openChoice(false);
    if (baseManager) baseManager->toggleButonsPanel(false);
    do_Unlocked();
    if (stage) stage->checkStageParts();
}

// Earlier tweens of the model are ended first, so quick clicks do not stack punches. The callback
// tests its Ref in case the model is gone by then, and sets the scale to 1, so look models must be
// laid out at scale 1.
void StageParts::doPunch(Transform& model) {
    TweenRunner& tweens = Engine::current()->tweens();
    tweens.killTweensOf(&model, true);
    Ref<Transform> target = &model;
    tweens.punchScale(model, glm::vec3(punchStrength), punchSeconds, punchVibrato, punchElasticity).onComplete([target] {
        if (target) target->setLocalScale(glm::vec3(1.0f));
    });
}

void StageParts::openChoice(bool open) {
    isActive = open;
    for (const Ref<Transform>& element : uiParts)
        if (element) element->gameObject().setActive(open);
}

void StageParts::showOnly(std::int32_t look) {
    for (std::size_t i = 0; i < Parts.size(); ++i)
        if (Parts[i]) Parts[i]->gameObject().setActive(static_cast<std::int32_t>(i) == look);
}

// Keeps the button's state in step with the diamonds while the part is unbought; having exactly
// the price is enough. Once bought, the state is left alone, since reopening the choice costs
// nothing.
void StageParts::lateUpdate() {
    if (isUnlocked) return;
    Button* button = unlockButton.get();
    const UpgradeCalculate* ledger = upgradeCalculate.get();
    if (button == nullptr || ledger == nullptr) return;
    const Stage* own = stage.get();
    const BigValue* price = own ? own->partPrice(partNum) : nullptr;
    button->setInteractable(price != nullptr && ledger->playerDiamonds >= *price);
}

std::unique_ptr<SaveRecord> StageParts::CaptureState() const {
    auto data = std::make_unique<SaveData>();
    data->isUnlocked_s = isUnlocked;
    data->currentSelectPart_s = currentSelectPart;
    return data;
}

// Changes only the fields; the scene follows when refreshStagePart or checkIfUnlocked runs. A
// record of another type is refused and leaves the part untouched.
bool StageParts::RestoreState(const SaveRecord& state) {
    const auto* data = dynamic_cast<const SaveData*>(&state);
    if (data == nullptr) return false;
    isUnlocked = data->isUnlocked_s;
    currentSelectPart = data->currentSelectPart_s;
    // Valid looks are 0 to 2, so a saved 3 falls back to 0, which the message counts as look 1.
    if (currentSelectPart < 0 || currentSelectPart >= lookCount) {
        // A damaged record: the part stays bought (its diamonds were paid) in its first look.
        Log::warning("base: ", gameObject().path(), " was saved with look ", currentSelectPart, ", which does not exist; it shows look 1");
        currentSelectPart = 0;
    }
    return true;
}

void StageParts::SaveData::encode(RecordWriter& out) const {
    out.boolean("isUnlocked_s", isUnlocked_s);
    out.int32("currentSelectPart_s", currentSelectPart_s);
}

std::unique_ptr<SaveRecord> StageParts::SaveData::decode(RecordReader& in) {
    auto data = std::make_unique<SaveData>();
    data->isUnlocked_s = in.boolean("isUnlocked_s");
    data->currentSelectPart_s = in.int32("currentSelectPart_s");
    return data;
}
