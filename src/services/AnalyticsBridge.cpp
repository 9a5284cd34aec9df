/*
 * Feeds level and tutorial progress to the analytics SDK. Start-up either initializes it at once
 * or waits for onTrackingOutcome. The three level reports share levelReport, which gathers the
 * level number and coin balance at the moment of the call.
 */
#include "services/AnalyticsBridge.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "economy/UpgradeCalculate.h"
#include "levels/GameManager.h"

using namespace platform;

void AnalyticsBridge::start() {
    if (TrackingAuthorization::required())
        TrackingAuthorization::request(*this);
    else
        Analytics::initialize();
}

// Whatever the player answered, analytics starts; the answer itself is the SDK's business.
void AnalyticsBridge::onTrackingOutcome(TrackingStatus) { Analytics::initialize(); }

void AnalyticsBridge::startedLevel() { levelReport(ProgressionStatus::Start); }
void AnalyticsBridge::CompletedLevel() { levelReport(ProgressionStatus::Complete); }
void AnalyticsBridge::failedLevel() { levelReport(ProgressionStatus::Fail); }

void AnalyticsBridge::startedTutorial(int step) { Analytics::progressionEvent(ProgressionStatus::Start, tutorialS, step); }
void AnalyticsBridge::finishedTutorial(int step) { Analytics::progressionEvent(ProgressionStatus::Complete, tutorialS, step); }

// Each source may be absent: without UpgradeCalculate the score comes from a default BigValue, and
// without GameManager the number of the previous report is used again.
void AnalyticsBridge::levelReport(ProgressionStatus status) {
    const BigValue coins = UpgradeCalculate::Instance ? UpgradeCalculate::Instance->playerCoins : BigValue();
    if (GameManager::Instance) LevelNumber = GameManager::Instance->LevelNumber;
    Analytics::progressionEvent(status, levelS + std::to_string(LevelNumber), coinScore(coins));
}

std::int32_t AnalyticsBridge::coinScore(const BigValue& coins) {
    const double value = std::trunc(coins.ToDouble());
    // Must precede the clamp, which would pass NaN through to a cast with undefined behaviour.
    // Otherwise 12.9 gives 12, and 3e9 gives 2147483647.
    if (std::isnan(value)) return 0;
    constexpr double lowest = std::numeric_limits<std::int32_t>::min(), highest = std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(std::clamp(value, lowest, highest));
}
