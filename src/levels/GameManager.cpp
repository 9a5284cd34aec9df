/*
 * Runs the cycle of building and rebuilding levels. start() builds the first one; LostGame() and
 * NextLevel() wait nextLevelLoadDelay seconds and call LoadLevel(), which clears pools and tweens,
 * destroys the old level, fills the loading bar for one second and builds again. Outside testing
 * mode the level comes from two numbers in Prefs that are read at each build: a loss leaves them
 * as they are and so repeats the level, while a win raises them first.
 */
#include "levels/GameManager.h"

#include <algorithm>


#include "platform/render/Screen.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Published.h"
#include "platform/input/Input.h"
#include "platform/pool/PoolRegistry.h"
#include "platform/services/Analytics.h"
#include "platform/storage/Prefs.h"
#include "platform/tween/TweenRunner.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"

using namespace platform;

Ref<GameManager> GameManager::Instance;

void GameManager::awake() {
    // Published only when claimInstance() succeeds, so a refused duplicate does not become the
    // source of the level number.
    if (claimInstance(Instance)) Published<ILevelNumber>::publish(*this);
}

void GameManager::start() {
    Analytics::initialize();
    Input::setMultiTouchEnabled(false);
    Screen::setNeverSleep(true);
    SpawnNewLevel();
    Time::setTimeScale(1.0f);
    fadeInLevel();
}

void GameManager::StartGame() {
    if (gameStarted || gameOver || gameWin) return;
    gameStarted = true;
}

void GameManager::SpawnNewLevel() {
    // LoadLevel() has to lower this flag before another level can be built.
    if (spawnedLevel) return;
    gameWin = false;
    nextLevelStored = false;
    hasHitRestart = false;
    if (!isTestingSpawnLevel) {
        readStoredNumbers();
        buildTemplate(levelPathNumber);
    }
    setLabel(LevelNumber);
    // Testing mode skips the stored numbers: it builds from the levelPathNumber already set and
    // shows that number in the label.
    if (isTestingSpawnLevel && spawnLevel) {
        buildTemplate(levelPathNumber);
        setLabel(levelPathNumber);
    }
    levelLoadedEvent.invoke();
    spawnedLevel = true;
}

void GameManager::readStoredNumbers() {
    LevelNumber = Prefs::getInt(string_currentLevel, 1);
    levelPathNumber = Prefs::getInt(string_levelPathNumber, 1);
    // A damaged or hand-edited store must not build a level that does not exist.
    if (LevelNumber < 1 || LevelNumber > maxStoredLevel) {
        // A stored 0 or -5 becomes 1 and a number above maxStoredLevel becomes maxStoredLevel; the
        // result is written back, so the next read finds a valid number.
        const int kept = std::clamp(LevelNumber, 1, maxStoredLevel);
        Log::warning("stored ", string_currentLevel, " ", LevelNumber, " is outside 1 … ", maxStoredLevel, "; using ",
                     kept);
        LevelNumber = kept;
        Prefs::setInt(string_currentLevel, LevelNumber);
    }
    if (levelPathNumber < 1) {
        Log::warning("stored ", string_levelPathNumber, " ", levelPathNumber, " is below 1; using 1");
        levelPathNumber = 1;
        Prefs::setInt(string_levelPathNumber, levelPathNumber);
    }
    // Past the last template the cycle goes on at 2, not 1: with maxLevelNumber at 50, a stored 51
    // becomes 2, while LevelNumber keeps counting upwards.
    if (levelPathNumber > maxLevelNumber) {
        Prefs::setInt(string_levelPathNumber, 2);
        levelPathNumber = Prefs::getInt(string_levelPathNumber, 1);
    }
}

void GameManager::buildTemplate(int pathNumber) {
    if (!templateBuilder) {
        Log::error("GameManager has no template builder: no level is built");
        return;
    }
    GameObject* level = templateBuilder(levelsPath + std::to_string(pathNumber));
    if (level == nullptr && pathNumber != 1) {
        Log::warning("template ", pathNumber, " did not load; building template 1 instead");
        level = templateBuilder(std::string(levelsPath) + "1");
    }
    if (level == nullptr) Log::error("no level template could be built");
    levelParent = level;
}

void GameManager::setLabel(int number) {
    if (currentLevelText) currentLevelText->setText(std::to_string(number));
}

void GameManager::fadeInLevel() {
    if (!blackFade) return;
    GameObject& fade = blackFade->gameObject();
    fade.setActive(true);
    // The callback holds a Ref instead of a pointer, so it does nothing if the fade object is gone
    // by then.
    Ref<GameObject> fadeRef(&fade);
    Engine::current()->tweens().fade(blackFade.get(), 0.0f, 0.3f).onComplete([fadeRef] {
        if (fadeRef) fadeRef->setActive(false);
    });
}

void GameManager::LoadLevel() {
    Time::setTimeScale(1.0f);
    if (hasHitRestart) return;
    // Stays set until SpawnNewLevel() clears it, so further calls while the loading bar fills
    // start no second rebuild.
    hasHitRestart = true;
    // Comes before the loading tween is created below, because killAll() would take that tween
    // with it.
    despawnAll();
    if (fake_LoadingPanel) fake_LoadingPanel->setActive(true);
    if (levelParent) Object::destroy(levelParent.get(), 0.01f);
    gameOver = false;
    // Must be false before the tween completes, or SpawnNewLevel() would return without building.
    spawnedLevel = false;
    Engine::current()->tweens()
        .value(this, 0.0f, 1.0f, 1.0f, [this](float v) { updateLoadingBar(v); })
        .onComplete([this] {
            SpawnNewLevel();
            if (fake_LoadingPanel) fake_LoadingPanel->setActive(false);
        });
}

void GameManager::updateLoadingBar(float value) {
    if (fake_loadingBar) fake_loadingBar->setFillAmount(value);
}

void GameManager::despawnAll() {
    Engine& engine = *Engine::current();
    engine.pools().despawnAll();
    engine.tweens().killAll(true);
}

void GameManager::LostGame() {
    gameOver = true;
    startSequence(startToRestartLevel());
}

void GameManager::NextLevel() {
    incrementLevelNumber();
    gameWin = true;
    startSequence(delayFadeToNextLevel());
}

void GameManager::incrementLevelNumber() {
    if (nextLevelStored) return;
    nextLevelStored = true;
    // Only the store moves on here; the numbers in memory still name the current level until the
    // next build reads them. The level number stops at maxStoredLevel, whereas the path number may
    // pass maxLevelNumber and is wrapped when read.
    Prefs::setInt(string_currentLevel, std::min(LevelNumber + 1, maxStoredLevel));
    Prefs::setInt(string_levelPathNumber, levelPathNumber + 1);
}

Sequence GameManager::startToRestartLevel() {
    co_await wait(nextLevelLoadDelay);
    LoadLevel();
}

Sequence GameManager::delayFadeToNextLevel() {
    co_await wait(nextLevelLoadDelay);
    LoadLevel();
}

void GameManager::dumpGlobal(nlohmann::json& root) const {
    root["GameManager"] = {{"LevelNumber", LevelNumber},     {"levelPathNumber", levelPathNumber},
                           {"gameStarted", gameStarted},     {"gameOver", gameOver},
                           {"gameWin", gameWin},             {"hasHitRestart", hasHitRestart},
                           {"spawnedLevel", spawnedLevel}};
}
