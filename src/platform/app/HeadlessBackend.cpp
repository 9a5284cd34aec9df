/*
 * Stands in for a window with nothing but a screen size and a steady clock. open() and resize()
 * set the shared Screen resolution, and a screenshot is refused with a message.
 */
#include "app/HeadlessBackend.h"

#include "render/Screen.h"

namespace platform {

bool HeadlessBackend::open(Engine&, const WindowOptions& options, std::string&) {
    Screen::setResolution(options.width, options.height);
    return true;
}

float HeadlessBackend::waitForNextFrame(int) {
    // Measures without sleeping and ignores the target rate. The first call counts from the
    // construction of the backend, where last_ gets its start value.
    auto now = std::chrono::steady_clock::now();
    float seconds = std::chrono::duration<float>(now - last_).count();
    last_ = now;
    return seconds;
}

bool HeadlessBackend::screenshot(const std::filesystem::path& file, std::string& error) {
    error = "cannot take the screenshot " + file.string() + ": there is no window in a headless run";
    return false;
}

bool HeadlessBackend::resize(int width, int height, std::string&) {
    Screen::setResolution(width, height);
    return true;
}

std::unique_ptr<Backend> makeHeadlessBackend() { return std::make_unique<HeadlessBackend>(); }

} // namespace platform
