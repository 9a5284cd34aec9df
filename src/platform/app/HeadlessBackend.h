#pragma once
#include <chrono>

#include "platform/app/Backend.h"

namespace platform {

// Runs frames as fast as asked, draws nothing and has no screen to capture.
class HeadlessBackend final : public Backend {
public:
    bool open(Engine& engine, const WindowOptions& options, std::string& error) override;
    bool headless() const override { return true; }
    float waitForNextFrame(int targetFrameRate) override;
    bool screenshot(const std::filesystem::path& file, std::string& error) override;

private:
    std::chrono::steady_clock::time_point last_ = std::chrono::steady_clock::now();
};

} // namespace platform
