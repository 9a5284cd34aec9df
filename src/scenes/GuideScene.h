#pragma once
#include "scenes/LevelScreen.h"

class AnalyticsBridge;
class GameManager;
class TapControll;
class UpgradeManager;

// What guides the player on the level screen: the first-time tutorial with its hand, the win
// banner over the confetti, and when the tap hint shows (only while balls fly, never over a win).
// Every level build is bound to the banner through the game manager's template builder.
class GuideScene {
public:
    struct Links {
        GameManager& game;
        UpgradeManager& upgrades;
        TapControll& tap;
        AnalyticsBridge& analytics;
        const LevelScreen::Built& screen;
    };
    static void build(platform::Scene& scene, const Links& links);
};
