#pragma once
#include <array>

#include "platform/app/Dumpable.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class GamePlayManager;
class LevelComplete;
class SelectFrame;
namespace platform {
class Button;
class GameObject;
} // namespace platform

// The frame-choice panel of a finished level: four options put their frame around the level,
// the confirm button files the choice in the gallery and completes the level.
class FrameSelector : public platform::Component, public platform::Dumpable {
public:
    static constexpr int optionCount = 4;

    // Scene data.
    std::array<platform::Ref<platform::Button>, optionCount> button_frames;
    std::array<platform::Ref<SelectFrame>, optionCount> selectFrames;
    platform::Ref<platform::Button> button_selectFrame;
    int currentFrameNumber = 0;
    platform::Ref<platform::GameObject> selectFramePanel;
    platform::Ref<LevelComplete> levelComplete;

    // Taken when the selector starts.
    platform::Ref<GamePlayManager> gamePlayManager;

    void showFrameSelectionMenu();
    void hit_button_0() { choose(0); }
    void hit_button_1() { choose(1); }
    void hit_button_2() { choose(2); }
    void hit_button_3() { choose(3); }
    void doSelectFrame();

    void dumpObject(nlohmann::json& entry) const override { entry["currentFrameNumber"] = currentFrameNumber; }

protected:
    void start() override;
    void onDisable() override;

private:
    using Handler = void (FrameSelector::*)();
    static constexpr std::array<Handler, optionCount> optionHandlers{
        &FrameSelector::hit_button_0, &FrameSelector::hit_button_1, &FrameSelector::hit_button_2,
        &FrameSelector::hit_button_3};

    void choose(int option);
    void doShowFrame();
    void placePanel();
    void subscribe(bool attach);
    int levelPathNumber() const;
};
