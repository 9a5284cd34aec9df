#pragma once
#include <cstdint>

#include "economy/BigValue.h"
#include "platform/core/Component.h"
#include "platform/services/Analytics.h"
#include "platform/services/TrackingAuthorization.h"

// Starts the analytics SDK (after the tracking question where the system asks it) and reports
// the level funnel and the tutorial steps. The scene data's event lists call the reports.
class AnalyticsBridge : public platform::Component, public platform::TrackingAuthorization::Listener {
public:
    static constexpr const char* levelS = "Level ";
    static constexpr const char* tutorialS = "TUTORIAL";

    // The player-facing level number of the last level report.
    std::int32_t LevelNumber = 0;

    void startedLevel();
    void CompletedLevel();
    void failedLevel();
    void startedTutorial(int step);
    void finishedTutorial(int step);

    void onTrackingOutcome(platform::TrackingStatus status) override;

    // A coin balance as a report's score: truncated toward zero and held to the 32-bit range.
    static std::int32_t coinScore(const BigValue& coins);

protected:
    void start() override;

private:
    void levelReport(platform::ProgressionStatus status);
};
