#include "web/BrowserBackend.h"

#include <emscripten.h>

#include "app/SdlBackend.h"
#include "core/Engine.h"
#include "core/Log.h"
#include "core/SceneManager.h"
#include "web/PageStorage.h"

namespace platform {
namespace {
BrowserBackend* running = nullptr; // the backend whose frames the browser is calling
} // namespace

BrowserBackend::BrowserBackend() : window_(std::make_unique<SdlBackend>()) {}
BrowserBackend::~BrowserBackend() {
    if (running == this) running = nullptr;
}

bool BrowserBackend::open(Engine& engine, const WindowOptions& options, std::string& error) {
    WindowOptions page = options;
    page.audioOnFirstInput = true;
    if (!window_->open(engine, page, error)) return false;
    engine.scenes().setThreadless(true); // a page has no threads: scenes are read a slice a frame
    PageStorage::watch(engine.dataDir());
    return true;
}

// The browser paces the frames; this only measures them.
float BrowserBackend::waitForNextFrame(int) { return window_->waitForNextFrame(0); }

bool BrowserBackend::screenshot(const std::filesystem::path& file, std::string& error) {
    return window_->screenshot(file, error);
}

bool BrowserBackend::resize(int width, int height, std::string& error) { return window_->resize(width, height, error); }

void BrowserBackend::beginFrame() { window_->beginFrame(); }
void BrowserBackend::render() { window_->render(); }

int BrowserBackend::runFrames(const std::function<bool()>& frame, const std::function<int()>& stop) {
    // Kept here: the caller's frame is gone once the browser's loop has taken over.
    frame_ = frame;
    stop_ = stop;
    // 0 frames a second: every animation frame of the page; the last argument hands the loop over
    // and leaves this call at once for good, so nothing after it runs.
    running = this;
    emscripten_set_main_loop_arg(&BrowserBackend::runFrame, this, 0, 1);
    return 0;
}

void BrowserBackend::runFrame(void* self) {
    auto& backend = *static_cast<BrowserBackend*>(self);
    if (backend.frame_()) return;
    emscripten_cancel_main_loop();
    running = nullptr;
    const int code = backend.stop_();
    Log::info("the game has stopped with exit code ", code);
    // The page shows that the game is over (a script's `quit`, a failed script line).
    EM_ASM({ if (Module.gameStopped) Module.gameStopped($0); }, code);
}

void BrowserBackend::pageShown(bool shown) {
    if (running) running->window_->setPaused(!shown);
}

std::unique_ptr<Backend> makeWindowBackend() { return std::make_unique<BrowserBackend>(); }

} // namespace platform

// The page calls this from its visibilitychange handler, at once: a hidden page runs no frames,
// and a phone may close it without showing it again, so the game saves while it still can.
extern "C" EMSCRIPTEN_KEEPALIVE void pageShown(int shown) { platform::BrowserBackend::pageShown(shown != 0); }
