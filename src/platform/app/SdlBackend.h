#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "app/Backend.h"

namespace platform {

// The window: SDL with a GLES 3.0 context (the offscreen video driver works without a display),
// the GL renderer, the UI's pointer handling and the sound device. beginFrame pumps SDL's events
// into input and the app callbacks; render draws and presents the frame.
//
// Keys of its own: F11 toggles full screen, F12 saves a screenshot in the current folder.
class SdlBackend final : public Backend {
public:
    SdlBackend();
    ~SdlBackend() override;

    bool open(Engine& engine, const WindowOptions& options, std::string& error) override;
    bool headless() const override { return false; }
    float waitForNextFrame(int targetFrameRate) override;
    bool screenshot(const std::filesystem::path& file, std::string& error) override;
    bool resize(int width, int height, std::string& error) override;

    void beginFrame() override;
    void render() override;
    // The app went to the background or came back, told between frames (a page that was hidden
    // runs no frames until it shows again); SDL's own later events of the same change add nothing.
    void setPaused(bool paused);

    // Draw calls and triangles of the last frame drawn.
    int drawCalls() const;
    long long triangles() const;
    // Waits until the GPU has finished the frames drawn so far (benchmarks time whole frames).
    void finishFrame();
    // Draws the current state again and reads it back: RGBA rows from the top.
    bool readFrame(std::vector<std::uint8_t>& rgba, int& width, int& height);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace platform
