#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "core/EngineSystem.h"

namespace platform {

class Engine;

struct WindowOptions {
    int width = 540;
    int height = 960;
    std::string title; // the product name when empty
    // Browsers keep sound off until the player first touches the page: the sound device then
    // opens at the first press or key instead of at start.
    bool audioOnFirstInput = false;
};

// What the host program drives: the window (or nothing, headless). As an EngineSystem it pumps
// platform events in beginFrame and draws in render.
class Backend : public EngineSystem {
public:
    virtual bool open(Engine& engine, const WindowOptions& options, std::string& error) = 0;
    virtual bool headless() const = 0;
    // Sleeps as needed to hold the target frame rate; returns the real seconds since the last call.
    virtual float waitForNextFrame(int targetFrameRate) = 0;
    virtual bool screenshot(const std::filesystem::path& file, std::string& error) = 0;
    // Gives the window a new size in pixels, as a player dragging its border would.
    virtual bool resize(int width, int height, std::string& error) = 0;
    // Runs `frame` until it returns false, then `stop`, whose exit code it returns. A host whose
    // frames are driven from outside (the browser's animation frames) returns at once instead
    // and calls both later; the process then lives on after run() has returned.
    virtual int runFrames(const std::function<bool()>& frame, const std::function<int()>& stop) {
        while (frame()) {
        }
        return stop();
    }
};

// The SDL window with its GLES renderer, UI and audio.
std::unique_ptr<Backend> makeWindowBackend();
// No window, no audio device: for --headless runs and tests.
std::unique_ptr<Backend> makeHeadlessBackend();

} // namespace platform
