/*
 * Turns calls from play into level events, with flags deciding which calls still count. A loss
 * raises its event at once. A win is counted and saved at once, but the delayWin() sequence
 * announces it later and then resets the frame and switches on the end panels. The first outcome
 * stands, since winStarted and hasLevelLost each block the other.
 */
#include "levels/GamePlayManager.h"

#include "economy/UpgradeCalculate.h"
#include "economy/UpgradeManager.h"
#include "levels/FrameSprites.h"
#include "levels/GameManager.h"
#include "levels/ILevelFrame.h"
#include "persistence/SavingLoadingTest.h"
#include "platform/core/Clock.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Published.h"
#include "platform/input/Input.h"
#include "platform/tween/TweenRunner.h"
#include "playfield/IMissionCounters.h"
#include "playfield/RandomGradient.h"

using namespace platform;

Ref<GamePlayManager> GamePlayManager::Instance;

namespace {
void setAllActive(const std::vector<Ref<GameObject>>& objects, bool active) {
    for (const Ref<GameObject>& o : objects)
        if (o) o->setActive(active);
}
} // namespace

void GamePlayManager::awake() {
    if (claimInstance(Instance)) {
        Published<IGameStart>::publish(*this);
        Published<ILevelLook>::publish(*this);
    }
    Time::setTargetFrameRate(60);
    Input::setMultiTouchEnabled(false);
}

void GamePlayManager::StartGame() {
    if (hasGameStarted) return;
    hasGameStarted = true;
    levelStartEvent.invoke();
}

void GamePlayManager::levelLost() {
    if (hasLevelLost || winStarted) return;
    hasLevelLost = true;
    levelLostEvent.invoke();
}

void GamePlayManager::levelWon() {
    if (hasWonLevel || winStarted || hasLevelLost) return;
    winStarted = true;
    // Runs before the delay, so a game closed during the wait keeps its win.
    countWin();
    startSequence(delayWin());
}

void GamePlayManager::countWin() {
    if (IMissionCounters* missions = Published<IMissionCounters>::get()) missions->countWonLevel();
    // Every level starts with unupgraded balls; the save must hold that and the mission count.
    if (UpgradeCalculate::Instance) UpgradeCalculate::Instance->resetLevels();
    // The next level's number first: a game killed between the two writes then resumes at the
    // next level, never replaying this one with the win counted again.
    if (GameManager::Instance) GameManager::Instance->incrementLevelNumber();
    if (SavingLoadingTest::Instance) SavingLoadingTest::Instance->SaveData();
}

Sequence GamePlayManager::delayWin() {
    // The waits add up: levelWonEvent comes 0.5 + 1.0 = 1.5 s after levelWon(), and the frame
    // reset and end panels follow at 2.0 s.
    co_await wait(0.5f);
    co_await wait(1.0f);
    if (!hasWonLevel) {
        hasWonLevel = true;
        levelWonEvent.invoke();
        Log::debug("Won");
    }
    co_await wait(0.5f);
    // levelFrame is held as a plain Component, so a component that does not implement ILevelFrame
    // is skipped here.
    if (ILevelFrame* frame = as<ILevelFrame>(levelFrame)) frame->resetFrame();
    setAllActive(uiTurnOn, true);
    if (UpgradeManager::Instance) UpgradeManager::Instance->hasStarted = false;
    // StartGame() can raise its event again from here on, but winStarted stays set, so this
    // manager accepts no second win or loss.
    hasGameStarted = false;
}

RandomGradient* GamePlayManager::levelGradient() const { return randomGradient.get(); }

void GamePlayManager::animateFrame() {
    setAllActive(uiTurnOff, false);
    if (finishCam) finishCam->setActive(true);
    // The panels and the finish camera are switched by now, so a level without a frame still gets
    // them.
    if (!frameT) return;
    frameT->gameObject().setActive(true);
    // Without a target the frame is shown where it stands.
    if (frameTarget)
        Engine::current()->tweens().move(*frameT, frameTarget->position(), frameSlideDuration).setEase(Ease::InOutSine);
}

std::shared_ptr<Sprite> GamePlayManager::frameSprite(int number) const { return FrameSprites::at(frameSprites, number); }

void GamePlayManager::dumpGlobal(nlohmann::json& root) const {
    root["GamePlayManager"] = {{"hasGameStarted", hasGameStarted},
                               {"hasLevelLost", hasLevelLost},
                               {"hasWonLevel", hasWonLevel}};
}
