/*
 * Runs the game in an SDL window with an OpenGL ES 3.0 context and connects SDL's events, audio
 * device and cursor to the engine's own state. The public methods work on one Impl, which owns the
 * window, the context, the renderer and the mixer; open has to succeed before frames are run.
 * beginFrame passes the waiting events on and then applies the screen and cursor changes asked for
 * through Screen and Cursor, and render draws and presents. Positions reach Input in drawable
 * pixels counted from the bottom-left, whichever device they come from.
 */
#include "app/SdlBackend.h"

#include <SDL2/SDL.h>
#include <dlfcn.h>
#include <link.h>

#include <chrono>
#include <string_view>
#include <ctime>
#include <vector>

#include "audio/Audio.h"
#include "audio/AudioDevice.h"
#include "audio/AudioMixer.h"
#include "core/Engine.h"
#include "core/Log.h"
#include "core/ProjectSettings.h"
#include "input/Cursor.h"
#include "input/Input.h"
#include "render/GlRenderer.h"
#include "render/PngFile.h"
#include "render/Screen.h"
#include "render/Texture.h"
#include "ui/UiSystem.h"

namespace platform {
namespace {
// Shares one number space with the finger ids, which onFinger passes to Input as sources
// unchanged.
constexpr std::int64_t kMouseSource = -1;
// Also the mask with which resize picks the flags to carry over to a new window.
constexpr Uint32 kWindowFlags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;

// Letters, digits and function keys are mapped by their distance from the first of the run: SDLK_c
// is 2 past SDLK_a and becomes KeyCode::A + 2. KeyCode therefore has to keep these three runs
// unbroken and in the same order. A key without a mapping gives None, which onKey does not pass to
// Input.
KeyCode keyOf(SDL_Keycode k) {
    if (k >= SDLK_a && k <= SDLK_z) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (k - SDLK_a));
    if (k >= SDLK_0 && k <= SDLK_9) return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (k - SDLK_0));
    if (k >= SDLK_F1 && k <= SDLK_F12) return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (k - SDLK_F1));
    switch (k) {
    case SDLK_SPACE: return KeyCode::Space;
    case SDLK_ESCAPE:
    case SDLK_AC_BACK: return KeyCode::Escape; // a phone's back button is the back key
    case SDLK_RETURN: return KeyCode::Return;
    case SDLK_BACKSPACE: return KeyCode::Backspace;
    case SDLK_TAB: return KeyCode::Tab;
    case SDLK_LEFT: return KeyCode::Left;
    case SDLK_RIGHT: return KeyCode::Right;
    case SDLK_UP: return KeyCode::Up;
    case SDLK_DOWN: return KeyCode::Down;
    default: return KeyCode::None;
    }
}

// Mesa unloads its driver (and LLVM with it) when the last context goes. Whatever the driver and
// the X libraries keep until exit would then show up in sanitizer builds as leaks from unknown
// modules, and a process that opens many windows, as the tests do, would load them again each
// time. So the driver stays loaded once it is in.
void pinGraphicsDriver() {
#ifndef __EMSCRIPTEN__ // a page loads no driver libraries
    // Walks the libraries loaded at this moment, so it has to run after the context exists and has
    // brought the driver in.
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void*) {
            const std::string_view name = info->dlpi_name;
            // RTLD_NOLOAD makes dlopen find only a library that is already in, and RTLD_NODELETE
            // marks it to stay until the process ends.
            if (name.find("_dri.so") != std::string_view::npos || name.find("libLLVM") != std::string_view::npos ||
                name.find("libgallium") != std::string_view::npos)
                dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
            // Zero continues the walk; another value would end it at this library.
            return 0;
        },
        nullptr);
#endif
}

// Gives the file stem with local date and time, as in game-YYYYMMDD-HHMMSS.png. The name has no
// folder, so the picture lands in the working directory, and two taken within the same second
// share a name.
std::string timestampedName() {
    const std::time_t now = std::time(nullptr);
    char buffer[64];
    std::strftime(buffer, sizeof buffer, "-%Y%m%d-%H%M%S.png", std::localtime(&now));
    return ProjectSettings::current().fileStem + buffer;
}
} // namespace

// The system libraries behind the window keep some allocations until the process ends; the
// sanitizer build of any program with a window must not count them as leaks of ours.
extern "C" const char* __lsan_default_suppressions() {
    // The leak checker finds this function by its exact name, hence the extern "C". It reads one
    // pattern a line and matches it as a part of the module or function name.
    return "leak:libX11.so\nleak:libXrender.so\nleak:libxcb\nleak:_dri.so\nleak:libLLVM\nleak:libgallium\n"
           "leak:libEGL_mesa\nleak:libdbus\nleak:libfontconfig\n";
}

struct SdlBackend::Impl {
    Engine* engine = nullptr;
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    SDL_Cursor* cursor = nullptr;
    GlRenderer renderer;
    UiSystem ui;
    AudioMixer mixer;
    AudioDevice audio;
    // This flag and the next record which SDL subsystems did start, so that close quits only
    // those.
    bool videoStarted = false;
    bool controllersStarted = false;
    bool paused = false;
    bool fullScreen = false;
    bool focused = true;
    bool screenshotRequested = false;
    bool audioPending = false; // opens at the first press or key
    // The Cursor::version() last applied; applyCursor does nothing while it is unchanged.
    std::uint64_t cursorVersion = 0;
    // Performance counter at the end of the last wait, from which the next frame is timed.
    std::uint64_t lastCounter = 0;

    // Runs before the members are destroyed, so the renderer gives up its GL resources while the
    // context is still there.
    ~Impl() { close(); }

    // The order matters: Audio lets go of the mixer before the device closes, GL resources go
    // before the context, the context before its window, and the subsystems last. The pointers and
    // flags are cleared at the end, so a second call is harmless; that happens when open fails and
    // the destructor follows.
    void close() {
        Audio::setMixer(nullptr);
        audio.close();
        if (context) {
            // GL calls act on the current context, so ours is made current before the renderer
            // frees anything.
            SDL_GL_MakeCurrent(window, context);
            renderer.release();
            SDL_GL_DeleteContext(context);
        }
        if (cursor) SDL_FreeCursor(cursor);
        if (window) SDL_DestroyWindow(window);
        if (controllersStarted) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
        if (videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
        context = nullptr;
        cursor = nullptr;
        window = nullptr;
        videoStarted = false;
        controllersStarted = false;
    }

    // On failure it leaves whatever it has made in place, and open calls close to free it.
    bool createWindow(const WindowOptions& options, std::string& error) {
        // SDL reads these attributes while making the window and the context, so they come before
        // both.
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
        SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        const std::string& title = options.title.empty() ? ProjectSettings::current().productName : options.title;
        window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                                  options.height, kWindowFlags);
        if (!window) {
            error = std::string("cannot open the window: ") + SDL_GetError();
            return false;
        }
        context = SDL_GL_CreateContext(window);
        if (!context) {
            error = std::string("cannot make an OpenGL ES 3.0 context: ") + SDL_GetError();
            return false;
        }
        SDL_GL_SetSwapInterval(0); // waitForNextFrame paces the loop
        return true;
    }

    // The offscreen driver's drawing surface keeps the size the window was made with, so there a
    // new window of the new size takes over the same GL context (and every resource in it).
    bool resize(int width, int height, std::string& error) {
        if (std::string_view(SDL_GetCurrentVideoDriver()) != "offscreen") {
            SDL_SetWindowSize(window, width, height);
            syncScreenSize();
            return true;
        }
        // SDL_GetWindowFlags also reports passing states such as shown or focused; the mask keeps
        // only the flags meant for creation.
        SDL_Window* next = SDL_CreateWindow(SDL_GetWindowTitle(window), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                            width, height, SDL_GetWindowFlags(window) & kWindowFlags);
        // The context moves to the new window before the old one is destroyed. If that fails, the
        // context is bound to the old window again, which stays in use.
        if (!next || SDL_GL_MakeCurrent(next, context) != 0) {
            error = std::string("cannot resize the window: ") + SDL_GetError();
            if (next) SDL_DestroyWindow(next);
            SDL_GL_MakeCurrent(window, context);
            return false;
        }
        SDL_DestroyWindow(window);
        window = next;
        // The mouse grab belongs to a window, so the new one needs it set again.
        applyGrab();
        syncScreenSize();
        return true;
    }

    // Takes the drawable size rather than the window size, because on a high-DPI display the
    // drawable has more pixels.
    void syncScreenSize() {
        int w = 0, h = 0;
        SDL_GL_GetDrawableSize(window, &w, &h);
        Screen::setResolution(w, h);
    }

    // Window coordinates (top-left origin, in points) to screen pixels from the bottom-left.
    glm::vec2 toScreen(float x, float y) const {
        int ww = 1, wh = 1, dw = 1, dh = 1;
        SDL_GetWindowSize(window, &ww, &wh);
        SDL_GL_GetDrawableSize(window, &dw, &dh);
        // With a 540×960 window and a 1080×1920 drawable both factors are 2, so a mouse at (100,
        // 200) becomes (200, 1520).
        const float sx = static_cast<float>(dw) / static_cast<float>(ww), sy = static_cast<float>(dh) / static_cast<float>(wh);
        return {x * sx, static_cast<float>(dh) - y * sy};
    }

    // Tells the engine about changes only: a window that is minimized and then reported hidden
    // pauses the game once.
    void setPaused(bool value) {
        if (paused == value) return;
        paused = value;
        engine->sendPause(value);
    }

    void onWindowEvent(const SDL_WindowEvent& e) {
        switch (e.event) {
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_FOCUS_LOST:
            focused = e.event == SDL_WINDOWEVENT_FOCUS_GAINED;
            // Comes after `focused` is updated, since Cursor::confines decides by it.
            applyGrab();
            engine->sendFocus(focused);
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN: setPaused(true); break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN: setPaused(false); break;
        case SDL_WINDOWEVENT_SIZE_CHANGED: syncScreenSize(); break;
        case SDL_WINDOWEVENT_CLOSE: engine->requestQuit(); break;
        default: break;
        }
    }

    void onKey(const SDL_KeyboardEvent& e, bool down) {
        const KeyCode key = keyOf(e.keysym.sym);
        // A held key sends repeated key-downs; skipping them keeps F11 from flipping back and
        // forth. This changes only the state in Screen, and applyScreenRequests switches the
        // window once the events are drained.
        if (down && !e.repeat && key == KeyCode::F11) Screen::setFullScreen(!Screen::fullScreen());
        // Only notes the request, as the picture is taken in render once the frame is drawn.
        if (down && !e.repeat && key == KeyCode::F12) screenshotRequested = true;
        if (key == KeyCode::None) return;
        if (down) Input::pressKey(key);
        else Input::releaseKey(key);
    }

    void onMouseButton(const SDL_MouseButtonEvent& e, bool down) {
        if (e.which == SDL_TOUCH_MOUSEID) return; // fingers come as finger events
        const glm::vec2 p = toScreen(static_cast<float>(e.x), static_cast<float>(e.y));
        if (e.button == SDL_BUTTON_LEFT) {
            if (down) Input::pointerDown(kMouseSource, p);
            else Input::pointerUp(kMouseSource, p);
        } else {
            // Right is button 1; the middle button and any side buttons all become 2.
            Input::mouseButton(e.button == SDL_BUTTON_RIGHT ? 1 : 2, down);
        }
    }

    void onFinger(const SDL_TouchFingerEvent& e) {
        int dw = 1, dh = 1;
        SDL_GL_GetDrawableSize(window, &dw, &dh);
        // SDL gives finger positions as fractions from the top-left, so y is flipped: 0.25 on a
        // drawable 1920 high becomes 1440.
        const glm::vec2 p(e.x * static_cast<float>(dw), (1.0f - e.y) * static_cast<float>(dh));
        const std::int64_t source = static_cast<std::int64_t>(e.fingerId);
        if (e.type == SDL_FINGERDOWN) Input::pointerDown(source, p);
        else if (e.type == SDL_FINGERUP) Input::pointerUp(source, p);
        else Input::pointerMove(source, p);
    }

    void openAudio() {
        // Cleared before the attempt, so a device that fails to open is not tried again at each
        // press.
        audioPending = false;
        std::string error;
        if (audio.open(mixer, error)) Audio::setMixer(&mixer);
        else Log::warning(error, ": the game runs silent");
    }

    void handle(const SDL_Event& e) {
        // Opens the device before the event is passed on, so that the mixer, if opening works, is
        // in place when the game sees that press.
        if (audioPending && (e.type == SDL_FINGERDOWN || e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_KEYDOWN)) openAudio();
        switch (e.type) {
        case SDL_QUIT: engine->requestQuit(); break;
        case SDL_WINDOWEVENT: onWindowEvent(e.window); break;
        case SDL_APP_WILLENTERBACKGROUND: setPaused(true); break;
        case SDL_APP_DIDENTERFOREGROUND: setPaused(false); break;
        case SDL_KEYDOWN: onKey(e.key, true); break;
        case SDL_KEYUP: onKey(e.key, false); break;
        case SDL_MOUSEBUTTONDOWN: onMouseButton(e.button, true); break;
        case SDL_MOUSEBUTTONUP: onMouseButton(e.button, false); break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            // Motion with the left button down moves the pressed pointer; otherwise it is only a
            // hover.
            if (e.motion.state & SDL_BUTTON_LMASK) Input::pointerMove(kMouseSource, toScreen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
            else Input::hover(toScreen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION: onFinger(e.tfinger); break;
        default: break;
        }
    }

    // SDL_SetWindowMouseGrab holds the mouse only, never the keyboard.
    void applyGrab() { SDL_SetWindowMouseGrab(window, Cursor::confines(focused) ? SDL_TRUE : SDL_FALSE); }

    void applyCursor() {
        if (Cursor::version() == cursorVersion) return;
        cursorVersion = Cursor::version();
        applyGrab();
        SDL_ShowCursor(Cursor::visible() ? SDL_ENABLE : SDL_DISABLE);
        SDL_Cursor* next = nullptr;
        if (const Texture* image = Cursor::image().get()) {
            // SDL wants rows from the top; ours run from the bottom
            std::vector<glm::u8vec4> rows(static_cast<std::size_t>(image->width()) * image->height());
            for (int y = 0; y < image->height(); ++y)
                for (int x = 0; x < image->width(); ++x)
                    rows[static_cast<std::size_t>(y) * image->width() + x] =
                        image->pixels()[static_cast<std::size_t>(image->height() - 1 - y) * image->width() + x];
            // The surface points into `rows` without copying, so it is freed before `rows` goes
            // out of scope. Four bytes a pixel give the row length.
            SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(rows.data(), image->width(), image->height(), 32,
                                                                image->width() * 4, SDL_PIXELFORMAT_RGBA32);
            if (s) {
                // SDL refuses a hot spot outside the image, so on a 64×64 image an x of 64 becomes
                // 63.
                const glm::ivec2 hot = glm::clamp(glm::ivec2(Cursor::hotSpot()), glm::ivec2(0), glm::ivec2(image->width() - 1, image->height() - 1));
                next = SDL_CreateColorCursor(s, hot.x, hot.y);
                SDL_FreeSurface(s);
            }
        }
        // The new cursor is set before the old one is freed, so the one in use is never the one
        // destroyed. `next` is null both without an image and when the cursor could not be made,
        // and then the system's default is shown.
        SDL_SetCursor(next ? next : SDL_GetDefaultCursor());
        if (cursor) SDL_FreeCursor(cursor);
        cursor = next;
    }

    void applyScreenRequests() {
        // Compared with our own copy so that the window mode is touched only when the request
        // changes; the drawable size is read again after the switch.
        if (Screen::fullScreen() != fullScreen) {
            fullScreen = Screen::fullScreen();
            SDL_SetWindowFullscreen(window, fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
            syncScreenSize();
        }
        if (Screen::neverSleep()) SDL_DisableScreenSaver();
        else SDL_EnableScreenSaver();
    }

    bool capture(const std::filesystem::path& file, std::string& error) {
        std::vector<std::uint8_t> rgba;
        int w = 0, h = 0;
        if (!renderer.readPixels(rgba, w, h)) {
            error = "cannot read the frame back for " + file.string();
            return false;
        }
        return PngFile::write(file, rgba, w, h, error);
    }
};

SdlBackend::SdlBackend() : impl_(std::make_unique<Impl>()) {}
SdlBackend::~SdlBackend() = default;

bool SdlBackend::open(Engine& engine, const WindowOptions& options, std::string& error) {
    Impl& d = *impl_;
    d.engine = &engine;
    // This hint and the next stop SDL from making mouse events out of touches and touches out of
    // the mouse, so one tap does not arrive twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1"); // back closes the open panel, not the app
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("cannot start SDL video: ") + SDL_GetError();
        return false;
    }
    d.videoStarted = true;
    // Controllers are optional: haptic pulses rumble one when there is one.
    d.controllersStarted = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    // The window comes first because the renderer sets up its resources in the context made with
    // it. If either fails, close undoes all that was started.
    if (!d.createWindow(options, error) || !d.renderer.init(error)) {
        d.close();
        return false;
    }
    pinGraphicsDriver();
    d.syncScreenSize();
    d.applyScreenRequests();
    if (options.audioOnFirstInput) d.audioPending = true;
    else d.openAudio();
    // Taken near the end of opening, so the first frame's time does not include the setup before
    // it.
    d.lastCounter = SDL_GetPerformanceCounter();
    Log::info("window ", Screen::width(), "x", Screen::height(), " on ", SDL_GetCurrentVideoDriver());
    return true;
}

// Returns the seconds really passed since the last call, including any time over the target. A
// rate of zero or less means no waiting.
float SdlBackend::waitForNextFrame(int targetFrameRate) {
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    auto elapsed = [&] { return static_cast<double>(SDL_GetPerformanceCounter() - impl_->lastCounter) / frequency; };
    if (targetFrameRate > 0) {
        // At 60 frames a second this is about 16.7 ms: the loop sleeps until about 14.7 ms and
        // spins for the rest. The 2 ms margin is there because SDL_Delay(1) may sleep longer than
        // asked.
        const double frame = 1.0 / targetFrameRate;
        // sleep most of the way, then spin the last millisecond for an even pace
        while (elapsed() < frame - 0.002) SDL_Delay(1);
        while (elapsed() < frame) {
        }
    }
    const double seconds = elapsed();
    impl_->lastCounter = SDL_GetPerformanceCounter();
    return static_cast<float>(seconds);
}

void SdlBackend::beginFrame() {
    Impl& d = *impl_;
    // Events are drained first, so a full-screen switch asked for by a key takes effect before
    // this frame is drawn.
    SDL_Event e;
    while (SDL_PollEvent(&e)) d.handle(e);
    d.applyScreenRequests();
    d.applyCursor();
    d.ui.beginFrame();
}

void SdlBackend::render() {
    Impl& d = *impl_;
    d.renderer.render();
    // Read back before the swap, after which the back buffer's content is undefined.
    if (d.screenshotRequested) {
        d.screenshotRequested = false;
        std::string error;
        const std::string name = timestampedName();
        if (d.capture(name, error)) Log::info("screenshot saved to ", name);
        else Log::warning(error);
    }
    SDL_GL_SwapWindow(d.window);
}

bool SdlBackend::screenshot(const std::filesystem::path& file, std::string& error) {
    // Drawn again now: the last presented frame may no longer be readable after the swap.
    impl_->renderer.render();
    return impl_->capture(file, error);
}

bool SdlBackend::resize(int width, int height, std::string& error) { return impl_->resize(width, height, error); }

void SdlBackend::setPaused(bool paused) { impl_->setPaused(paused); }

int SdlBackend::drawCalls() const { return impl_->renderer.stats().drawCalls; }
long long SdlBackend::triangles() const { return impl_->renderer.stats().triangles; }

void SdlBackend::finishFrame() { impl_->renderer.finish(); }

bool SdlBackend::readFrame(std::vector<std::uint8_t>& rgba, int& width, int& height) {
    // Draws the current scene again, as screenshot does, so the pixels do not depend on what the
    // swap left behind.
    impl_->renderer.render();
    return impl_->renderer.readPixels(rgba, width, height);
}

} // namespace platform
