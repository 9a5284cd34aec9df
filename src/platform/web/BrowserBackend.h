#pragma once
#include <functional>
#include <memory>

#include "app/Backend.h"

namespace platform {

class SdlBackend;

// The page's host: SDL's window on the page's canvas, with what a browser changes about it. The
// browser calls each frame from its animation frames (the loop cannot block), sound waits for
// the first touch, the canvas follows the page's size at the device's pixel ratio (SDL's resize
// handling, with the canvas sized by the page's style), and every file the game writes into
// the data folder is flushed to the page's persistent storage.
class BrowserBackend final : public Backend {
public:
    BrowserBackend();
    ~BrowserBackend() override;

    bool open(Engine& engine, const WindowOptions& options, std::string& error) override;
    bool headless() const override { return false; }
    float waitForNextFrame(int targetFrameRate) override;
    bool screenshot(const std::filesystem::path& file, std::string& error) override;
    bool resize(int width, int height, std::string& error) override;
    int runFrames(const std::function<bool()>& frame, const std::function<int()>& stop) override;

    void beginFrame() override;
    void render() override;

    // The page was hidden or shown again (the app in the background or back).
    static void pageShown(bool shown);

private:
    static void runFrame(void* self);

    std::unique_ptr<SdlBackend> window_;
    std::function<bool()> frame_;
    std::function<int()> stop_;
};

} // namespace platform
