#pragma once
#include <fstream>
#include <string>

#include "platform/core/Ref.h"

namespace platform {
class GameObject;
class Host;
} // namespace platform
class TrackProgress;

// A player the host runs with --autoplay: a few times a second it looks at the level screen and
// presses what a player who always buys the cheapest card would (START, the cheapest affordable
// upgrade, one a look, a tap whenever the speed boost has run out, mission rewards, boosts, the
// offline claim, a frame and CONFIRM after a win), through the same clicks a script makes. It
// draws no random numbers, so a run with --seed and --fixed-dt repeats exactly.
//
// What it sees goes to the data folder for the balance tool: autoplay-levels.csv, one row per
// cleared level, and autoplay-trace.csv, one row a second of play.
class Autoplayer {
public:
    static constexpr const char* policyName = "greedy";
    // Stops the game once this many levels are cleared and confirmed (0: plays on).
    static constexpr const char* levelsOption = "--autoplay-levels";
    static constexpr const char* levelsFile = "autoplay-levels.csv";
    static constexpr const char* traceFile = "autoplay-trace.csv";
    static constexpr double decisionInterval = 0.1; // seconds between two looks at the screen
    static constexpr double traceInterval = 1.0;

    // Registers the policy with the host; the host creates nothing unless --autoplay names it.
    static void addTo(platform::Host& host);

    explicit Autoplayer(platform::Host& host);
    // One frame of the policy; false with `error` set when a press it chose failed.
    bool step(std::string& error);

private:
    struct LevelRun {
        int level = 0;
        double startedAt = -1.0;     // START pressed (unscaled seconds)
        double firstPercentAt = -1.0; // the progress text first showed 1 %
        bool cleared = false;
        int missionsCollected = 0;
        platform::Ref<platform::GameObject> root; // the level's root while it is played
        platform::Ref<TrackProgress> painting;    // the level's painted surface, if it has one
    };

    bool openFiles(std::string& error);
    bool act(std::string& error);
    bool chooseFrame(std::string& error);
    bool buyCheapestCard(std::string& error);
    bool tapWhileBoostHelps(std::string& error);
    bool claimMissions(std::string& error);
    bool buyBoost(std::string& error);
    bool pressInPanel(const std::string& openButton, const std::string& button, const std::string& closeButton,
                      std::string& error);
    bool clickable(const std::string& pathOrName) const;
    void observe(double now);
    void writeLevelRow(double now);
    void writeTrace(double now);
    // The share of the level done, 0 … 1: pieces gone or surface painted.
    float progress() const;
    TrackProgress* painting() const;
    double twoHoursAway() const; // the coins a claim after two hours away would credit
    double now() const;

    platform::Host& host_;
    int lastLevel_ = 0;
    int levelsCleared_ = 0;
    int cubeMissionsCollected_ = 0;
    bool opened_ = false;
    double nextDecision_ = 0.0;
    double nextTrace_ = 0.0;
    LevelRun run_;
    std::ofstream levels_;
    std::ofstream trace_;
};
