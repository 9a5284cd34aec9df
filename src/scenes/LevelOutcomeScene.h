#pragma once
#include <array>
#include <vector>

#include "platform/core/Ref.h"

class GameManager;
namespace platform {
class Button;
class Camera;
class GameObject;
class Image;
class Label;
class Transform;
} // namespace platform

// Scene data of a level's outcome. The screen side (progress bar and text, fail stamp,
// frame-choice panel, pause menu) is built once on the level canvas; every level build then adds
// its own GamePlayManager, LevelComplete, FailStamp and frame choice to the level root and binds
// them to that screen, putting it back in its start-of-level state. The components go with the
// level root; the screen stays and is re-bound by the next build.
class LevelOutcomeScene {
public:
    static constexpr int frameOptionCount = 4;

    struct Screen {
        platform::Ref<platform::GameObject> progress; // the bar and its text
        platform::Ref<platform::Label> progressText;
        platform::Ref<platform::Image> progressBar;
        platform::Ref<platform::GameObject> fillItToFull;
        platform::Ref<platform::Image> failStamp;
        platform::Ref<platform::GameObject> framePanel;
        std::array<platform::Ref<platform::Button>, frameOptionCount> frameButtons;
        std::array<platform::Ref<platform::Image>, frameOptionCount> frameImages;
        platform::Ref<platform::Button> confirmButton;
        platform::Ref<platform::GameObject> pauseButton;
        platform::Ref<platform::GameObject> pauseMenu;
    };

    // What the level's outcome reaches outside the level.
    struct Links {
        GameManager* game = nullptr;                                 // won → NextLevel, restart → LostGame
        platform::Ref<platform::GameObject> upgradesButtonPanel;     // hidden once the figure is cleared
        platform::Ref<platform::Camera> camera;                      // shaken by the stamp; null: the main camera
        std::vector<platform::Ref<platform::GameObject>> uiTurnOff;  // hidden as the frame slides in
        std::vector<platform::Ref<platform::GameObject>> uiShown;    // shown when a level is built
    };

    // Builds the screen side under `canvasRoot` (before the loading panel and the fade, which
    // must cover it).
    static Screen buildScreen(platform::Transform& canvasRoot);

    // Adds the outcome of one level to `levelRoot`, a level built from its template ("Figure"
    // and "Bumpers" under it, the bumpers carrying their Bumper components), and binds it.
    static void build(platform::GameObject& levelRoot, const Screen& screen, const Links& links, int levelPathNumber);

    // The four frame numbers the panel offers for a level: four neighbours among frames 1 … 87,
    // so that successive levels go round them all.
    static std::array<int, frameOptionCount> frameOptions(int levelPathNumber);
};
