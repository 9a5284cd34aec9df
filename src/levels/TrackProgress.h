#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/app/Dumpable.h"
#include "platform/core/Component.h"
#include "platform/core/EventList.h"
#include "platform/core/Ref.h"

namespace platform {
class ChangeCounter;
class Image;
class Label;
} // namespace platform

// The progress of a painting level: the share of painted pixels its change counters report, on
// the level's progress bar and text every frame after all updates. At 95 % it shows the "fill it"
// hint and raises doCompleteEvent, at 99.8 % it raises levelCompleteEvent and the upgrade
// manager's level-complete event (the balls leave); each at most once. It keeps measuring after.
class TrackProgress final : public platform::Component, public platform::Dumpable {
public:
    static constexpr const char* percS = " %";
    static constexpr float hintAt = 95.0f;
    static constexpr float completeAt = 99.8f;

    // Scene data.
    bool inverse = false;           // measure what is still unpainted
    std::int32_t decimalPlaces = 0; // kept in the percentage
    std::vector<platform::Ref<platform::ChangeCounter>> counters; // empty: every counter
    platform::EventList doCompleteEvent;
    platform::EventList levelCompleteEvent;

    platform::Ref<platform::Image> LevelProgressBar;
    platform::Ref<platform::Label> levelProgressText;
    float final = 0.0f;
    float fillAmount = 0.0f;
    bool hasActivedCompleteEvent = false;
    bool isLevelComplete = false;

    // The percentage of count / total with `decimals` kept, truncated: the ratio is taken in
    // single precision first, so 95 of 100 gives 94 with no decimals. 0 when total is 0.
    static float percentage(std::int64_t count, std::int64_t total, std::int32_t decimals);
    // The percentage as the progress text shows it: shortest form, no trailing zeros, then " %".
    static std::string percentText(float percent);

    void dumpGlobal(nlohmann::json& root) const override;

protected:
    void start() override;
    void lateUpdate() override;

private:
    void measure();
    void fireThresholds();
};
