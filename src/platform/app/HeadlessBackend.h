#pragma once
#include <chrono>

#include "app/Backend.h"
#include "ui/UiSystem.h"
#include "render/NullRenderer.h"
#include "ui/UiSystem.h"

namespace platform {

// Runs frames as fast as asked and has no screen to capture. It draws nothing, but lays the UI
// out at the window size it was opened with and delivers pointer input to it, so scripted taps
// and clicks behave as in a window.
class HeadlessBackend final : public Backend {
public:
    bool open(Engine& engine, const WindowOptions& options, std::string& error) override;
    bool headless() const override { return true; }
    float waitForNextFrame(int targetFrameRate) override;
    bool screenshot(const std::filesystem::path& file, std::string& error) override;
    bool resize(int width, int height, std::string& error) override;

    void beginFrame() override { ui_.beginFrame(); }
    void render() override { renderer_.render(); }

private:
    std::chrono::steady_clock::time_point last_ = std::chrono::steady_clock::now();
    UiSystem ui_;
    NullRenderer renderer_;
};

} // namespace platform
