/*
 * Keeps the screen's size and display requests in one static state, which the setters store and
 * the getters read back.
 */
#include "render/Screen.h"

#include <algorithm>

namespace platform {
namespace {
struct ScreenState {
    int width = 540;
    int height = 960;
    bool fullScreen = false;
    bool neverSleep = true;
};
ScreenState& state() {
    static ScreenState s;
    return s;
}
} // namespace

int Screen::width() { return state().width; }
int Screen::height() { return state().height; }
bool Screen::fullScreen() { return state().fullScreen; }
void Screen::setFullScreen(bool fullScreen) { state().fullScreen = fullScreen; }
void Screen::setNeverSleep(bool neverSleep) { state().neverSleep = neverSleep; }
bool Screen::neverSleep() { return state().neverSleep; }
void Screen::setResolution(int width, int height) {
    // Clamped to at least 1: a 0×0 report becomes 1×1, so an aspect ratio never divides by zero.
    state().width = std::max(1, width);
    state().height = std::max(1, height);
}

} // namespace platform
