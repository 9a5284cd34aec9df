#pragma once
#include <memory>
#include <vector>

#include "economy/IGameStart.h"
#include "platform/app/Dumpable.h"
#include "platform/core/EventList.h"
#include "platform/core/GameObject.h"
#include "platform/core/Sequence.h"
#include "playfield/ILevelLook.h"

class RandomGradient;
namespace platform {
class Image;
class Label;
class Material;
class Sprite;
} // namespace platform

// One level's outcome: its started, lost and won flags, the events they raise, and the level's
// shared UI (progress, panels switched at the end, the frame that slides in around the picture).
class GamePlayManager final : public platform::Component, public IGameStart, public ILevelLook, public platform::Dumpable {
public:
    static platform::Ref<GamePlayManager> Instance;

    // Scene data.
    platform::EventList levelStartEvent;
    platform::EventList levelWonEvent;
    platform::EventList levelLostEvent;
    platform::Ref<platform::Label> levelProgressText;
    platform::Ref<platform::Image> levelProgressBar;
    platform::Ref<platform::GameObject> fillItToFull;
    platform::Ref<platform::GameObject> upgradesButtonPanel;
    platform::Ref<platform::Transform> framesPanelParent;
    std::vector<std::shared_ptr<platform::Sprite>> frameSprites;
    platform::Ref<platform::Component> levelFrame; // an ILevelFrame
    platform::Ref<platform::Transform> frameT;
    platform::Ref<platform::Transform> frameTarget;
    platform::Ref<platform::GameObject> finishCam;
    std::vector<platform::Ref<platform::GameObject>> uiTurnOff;
    std::vector<platform::Ref<platform::GameObject>> uiTurnOn;
    platform::Ref<platform::GameObject> levelFrameSelectPanel; // filled by the frame selector
    std::shared_ptr<platform::Material> defPieceMaterial;
    platform::Ref<RandomGradient> randomGradient;

    // State.
    bool hasGameStarted = false;
    bool hasLevelLost = false;
    bool hasWonLevel = false;

    static constexpr float frameSlideDuration = 0.3f;

    void StartGame() override;
    std::shared_ptr<platform::Material> pieceMaterial() const override { return defPieceMaterial; }
    RandomGradient* levelGradient() const override;
    void levelLost();
    void levelWon();
    void animateFrame();

    // Entry `number` of frameSprites; none for 0 and out of range.
    std::shared_ptr<platform::Sprite> frameSprite(int number) const;

    void dumpGlobal(nlohmann::json& root) const override;

protected:
    void awake() override;

private:
    platform::Sequence delayWin();
    void countWin();

    // The win has begun: it is counted and saved once, and a loss can no longer replace it.
    bool winStarted = false;
};
