#pragma once
#include <functional>
#include <string>

#include "economy/ILevelNumber.h"
#include "economy/UpgradeCalculate.h"
#include "platform/app/Dumpable.h"
#include "platform/core/EventList.h"
#include "platform/core/GameObject.h"
#include "platform/core/Sequence.h"

namespace platform {
class Image;
class Label;
} // namespace platform

// The level-flow controller of the game scene: which level is played, building it from its
// template, the level label, the start-up fade, the loading bar of a rebuild, the restart after
// a loss and the move to the next level after a win.
class GameManager : public platform::Component, public ILevelNumber, public platform::Dumpable {
public:
    // Builds the template at a resource path as a root object; null when it cannot be loaded.
    using TemplateBuilder = std::function<platform::GameObject*(const std::string& resourcePath)>;

    static platform::Ref<GameManager> Instance;

    static constexpr const char* levelsPath = "Levels/Level ";
    static constexpr const char* string_currentLevel = "currentLevel";
    static constexpr const char* string_levelPathNumber = "levelPathNumber";

    // Scene data.
    int maxLevelNumber = 50;
    bool isTestingSpawnLevel = false;
    bool spawnLevel = false;
    float nextLevelLoadDelay = 1.0f;
    platform::Ref<platform::Label> currentLevelText;
    platform::Ref<platform::Image> blackFade;
    platform::Ref<platform::GameObject> fake_LoadingPanel;
    platform::Ref<platform::Image> fake_loadingBar;
    platform::EventList levelLoadedEvent;
    TemplateBuilder templateBuilder;

    // State.
    int LevelNumber = 0;
    int levelPathNumber = 0;
    bool gameStarted = false;
    bool gameOver = false;
    bool gameWin = false;
    bool hasHitRestart = false;
    bool spawnedLevel = false;
    bool nextLevelStored = false;
    platform::Ref<platform::GameObject> levelParent;

    void StartGame();
    void LostGame();
    void NextLevel();
    // Stores the next level's numbers, once per level. The win calls it together with its save,
    // so a game killed before the level is rebuilt resumes at the next level and never counts
    // the same win twice; NextLevel's call then finds it done.
    void incrementLevelNumber();

    // The highest level number kept: every level's costs and piece health run a loop once per
    // level, so a damaged store with a number in the billions would stall the level build. The
    // ledger's levels have the same bound.
    static constexpr int maxStoredLevel = UpgradeCalculate::maxSavedLevel;

    int currentLevelNumber() const override { return LevelNumber; }
    void dumpGlobal(nlohmann::json& root) const override;

protected:
    void awake() override;
    void start() override;

private:
    void SpawnNewLevel();
    void readStoredNumbers();
    void buildTemplate(int pathNumber);
    void fadeInLevel();
    void LoadLevel();
    void updateLoadingBar(float value);
    void despawnAll();
    void setLabel(int number);
    platform::Sequence startToRestartLevel();
    platform::Sequence delayFadeToNextLevel();
};
