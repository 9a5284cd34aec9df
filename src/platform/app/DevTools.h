#pragma once

namespace platform {

// Development aids that do nothing in a release build.
class DevTools {
public:
    // Development builds: freezes game time (or thaws it, on the next request) while frames,
    // input and drawing go on, like a break in a debugger's play mode. Release: nothing.
    static void requestBreak();
    static bool enabled();
};

} // namespace platform
