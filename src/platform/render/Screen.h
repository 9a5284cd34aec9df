#pragma once

namespace platform {

// The drawable size of the game's screen in pixels, as the backend reports it (540×960 until a
// backend says otherwise), and the requests game code makes of the display.
class Screen {
public:
    static int width();
    static int height();
    static bool fullScreen();
    static void setFullScreen(bool fullScreen);
    // Keeps the display from dimming or locking while the game runs.
    static void setNeverSleep(bool neverSleep);
    static bool neverSleep();

    // Backend side.
    static void setResolution(int width, int height);
};

} // namespace platform
