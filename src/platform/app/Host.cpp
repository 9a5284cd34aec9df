/*
 * Takes a game from its options to an exit code. run() loads the script, start() builds the
 * engine, physics, preferences and backend, and the backend then calls frame() until it returns
 * false, followed by stop(). Each frame runs the script commands that are due, then autoplay, then
 * the scripted pointer, and ticks the engine last, so their input is in place for that tick.
 * Commands are handlers found by name; those that take time move waitUntil_, which holds back the
 * rest of the script on the unscaled clock.
 */
#include "app/Host.h"

#include <chrono>
#include <fstream>
#include <iostream>
#include <sstream>

#include "app/Backend.h"
#include "app/Dumpable.h"
#include "audio/Audio.h"
#include "audio/WavRecorder.h"
#include "core/Engine.h"
#include "core/GameObject.h"
#include "core/LocalClock.h"
#include "core/Log.h"
#include "core/ProjectSettings.h"
#include "core/Scene.h"
#include "core/SceneManager.h"
#include "input/Input.h"
#include "physics/PhysicsWorld.h"
#include "render/Screen.h"
#include "storage/AtomicFile.h"
#include "storage/DataFolder.h"
#include "storage/PreferenceStore.h"
#include "ui/Button.h"
#include "ui/Modal.h"
#include "ui/RectTransform.h"
#include "ui/UiSystem.h"

namespace platform {
namespace {
// The step of a headless run without a fixed dt: 60 frames make one game second, however fast the
// machine runs them.
constexpr float kHeadlessFrame = 1.0f / 60.0f;
constexpr float kLongestFrame = 0.1f; // a stalled window never turns into one giant step

bool parseDouble(const std::string& text, double& out) {
    std::istringstream in(text);
    // The classic locale keeps the decimal point a dot whatever the user's settings are.
    in.imbue(std::locale::classic());
    in >> out;
    // The whole text must be used up: "2" passes, while "2s" leaves an s behind and is refused.
    return in && in.peek() == EOF;
}

// Reads `count` numbers from args[first...]; `positive` asks for values above 0.
bool parseNumbers(const std::vector<std::string>& args, std::size_t first, std::size_t count, double* out,
                  std::string& error, bool positive = false) {
    // The caller must have checked the number of arguments, since args is indexed without a check.
    // On failure `out` may be partly filled. The comma in the return below sets the message first
    // and then yields false, a form used throughout this file.
    for (std::size_t i = 0; i < count; ++i) {
        if (!parseDouble(args[first + i], out[i]) || (positive && out[i] <= 0))
            return error = "not a " + std::string(positive ? "positive " : "") + "number: " + args[first + i], false;
    }
    return true;
}

bool expectArgs(const std::vector<std::string>& args, std::size_t n, const char* usage, std::string& error) {
    if (args.size() == n) return true;
    error = std::string("usage: ") + usage;
    return false;
}
} // namespace

Host::Host(HostOptions options) : options_(std::move(options)) { registerBuiltins(); }

Host::~Host() {
    // The mixer belongs to recorder_, so Audio has to let go of it before the recorder is
    // destroyed.
    if (recorder_) Audio::setMixer(nullptr);
    // The world goes before its engine, the engine before the backend it drives.
    physics_.reset();
    engine_.reset();
    backend_.reset();
}

// A second registration under a name replaces the first. The built-ins are added in the
// constructor, so a game that reuses one of their names replaces that built-in.
void Host::addCommand(const std::string& name, Command command) { commands_[name] = std::move(command); }

void Host::addPolicy(const std::string& name, Policy policy) { policies_[name] = std::move(policy); }

// Builds the parts in order of need: the data folder before the log and preferences, the engine
// before the physics world and the backend that use it. After a failure the members made so far
// stay for the destructor to release.
bool Host::start(std::string& error) {
    dataDir_ = DataFolder::resolve(options_.dataDir);
    Log::openFile(dataDir_ / (ProjectSettings::current().fileStem + ".log"));
    Log::info("data folder ", dataDir_.string());
    // Done before this run's preference store exists, so the leftovers come from earlier writes.
    for (const auto& stale : AtomicFile::removeStaleTemps(dataDir_))
        Log::info("removed ", stale.filename().string(), ", left behind by a write that was cut short");
    if (options_.autoplay) {
        auto it = policies_.find(*options_.autoplay);
        if (it == policies_.end()) {
            error = "unknown --autoplay policy '" + *options_.autoplay + "' (known:";
            for (const auto& [name, policy] : policies_) error += " " + name;
            error += ")";
            return false;
        }
        // Points into policies_, so the chosen policy has to be registered before run() and stay
        // registered while frames run.
        autoplay_ = &it->second;
    }

    // A given seed makes the run's random numbers repeatable; otherwise the clock supplies a
    // different start.
    std::uint64_t seed = options_.seed ? *options_.seed
                                       : static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    engine_ = std::make_unique<Engine>(seed);
    engine_->setDataDir(dataDir_);
    physics_ = std::make_unique<PhysicsWorld>(*engine_);
    auto prefs = std::make_unique<PreferenceStore>(dataDir_ / "prefs.json");
    prefs->setAutoSave(true); // a level number must survive a game that is killed
    engine_->setPreferences(std::move(prefs));

    backend_ = options_.headless ? makeHeadlessBackend() : makeWindowBackend();
    if (!backend_) {
        error = "this build has no window backend; run with --headless";
        return false;
    }
    WindowOptions window;
    window.width = options_.width;
    window.height = options_.height;
    if (!backend_->open(*engine_, window, error)) return false;
    // The engine receives a bare pointer while Host keeps ownership, which is why the destructor
    // releases the engine first.
    engine_->addSystem(backend_.get());
    if (options_.audioOut) {
        if (!backend_->headless()) return error = "--audio-out renders offline and needs --headless", false;
        recorder_ = std::make_unique<WavRecorder>();
        // From here on the recorder's mixer serves Audio, and frame() moves it forward by game
        // time instead of a sound device doing so in real time.
        Audio::setMixer(&recorder_->mixer());
    }
    // With steps that do not follow real time, scene loads are waited for, so that their real
    // duration does not decide in which frame a scene appears.
    engine_->scenes().setWaitForLoads(options_.fixedDt.has_value() || backend_->headless());
    return true;
}

void Host::setSaveDump(SaveDump dump) { saveDump_ = std::move(dump); }

int Host::dumpSave() {
    // start() does not run on this path, so the folder is resolved here as well.
    dataDir_ = DataFolder::resolve(options_.dataDir);
    if (!saveDump_) {
        Log::error("this game keeps no save file to print");
        return 1;
    }
    return saveDump_(dataDir_);
}

int Host::run(const std::function<void(SceneManager&)>& registerScenes) {
    // Comes before everything else, so printing a save opens no log file and creates no engine,
    // preferences or window.
    if (options_.dumpSave) return dumpSave();
    Log::setLevel(options_.logLevel);
    std::string error;
    // A script that cannot run is a bad command line: nothing starts.
    if (options_.script && !Script::load(*options_.script, script_, error)) {
        Log::error(error);
        return exitBadInput;
    }
    if (!start(error)) {
        Log::error(error);
        return exitFailure;
    }
    // The scene manager belongs to the engine, so scenes can be registered only after start(). The
    // opening scene must be the one at index 0.
    registerScenes(engine_->scenes());
    if (!engine_->scenes().loadScene(0)) return exitFailure;
    // Both callbacks hold `this`. With a backend that returns at once and calls them later, the
    // Host must outlive run().
    return backend_->runFrames([this] { return frame(); }, [this] { return stop(); });
}

bool Host::frame() {
    std::string error;
    // Checked before any work, so a limit of 3 lets frames_ 0, 1 and 2 through and stops at 3, and
    // a limit of 0 ticks nothing.
    if (finished(frames_)) return false;
    if (!runScriptUntilWait(error)) {
        Log::error(error);
        exitCode_ = exitBadInput;
        return false;
    }
    if (autoplay_ && !(*autoplay_)(error)) {
        Log::error("autoplay: ", error);
        exitCode_ = exitFailure;
        return false;
    }
    // The script or the policy may have asked to quit just now; then no further tick is made.
    if (engine_->quitRequested()) return false;
    // Comes after the script, so a press or drag begun in this frame is known to the pointer
    // before the tick.
    pointer_.advance(engine_->clock().unscaledTime);
    // A fixed dt wins even with a window, and then the backend is not asked to wait. Otherwise a
    // window's real time is capped: a stall of 2 seconds still gives a step of 0.1.
    float dt = options_.fixedDt ? *options_.fixedDt
               : backend_->headless() ? kHeadlessFrame
                                      : std::min(backend_->waitForNextFrame(engine_->clock().targetFrameRate), kLongestFrame);
    engine_->tick(dt);
    // The same dt as the tick keeps the recorded sound in step with game time.
    if (recorder_) recorder_->advance(dt);
    ++frames_;
    return true;
}

int Host::stop() {
    std::string error;
    int exitCode = exitCode_;
    // Comes first, so that components can still save and report a failure, and so that preferences
    // they change on quitting are included in the save below.
    engine_->sendQuit();
    // Keeps the first code that is not zero: after a script error, a failed screenshot does not
    // turn exitBadInput into exitFailure.
    auto failed = [&exitCode] { exitCode = exitCode ? exitCode : exitFailure; };
    if (options_.screenshot && !backend_->screenshot(*options_.screenshot, error)) {
        Log::error(error);
        failed();
    }
    // recorder_ is made only when audioOut is set, so the path can be dereferenced here.
    if (recorder_ && !recorder_->write(*options_.audioOut, error)) {
        Log::error(error);
        failed();
    }
    if (!engine_->preferences().save()) failed();
    if (engine_->quitFailed()) failed();
    Log::info("stopped after ", frames_, " frames");
    return exitCode;
}

bool Host::finished(std::int64_t frames) const {
    if (engine_->quitRequested()) return true;
    if (options_.frames && frames >= *options_.frames) return true;
    // The small tolerance absorbs rounding in the summed steps: with a limit of 1, a clock at
    // 0.9999999999 counts as finished instead of running one more frame.
    if (options_.seconds && engine_->clock().unscaledTime >= *options_.seconds - 1e-9) return true;
    // A headless run with a script and no limit ends with its script.
    bool limited = options_.frames || options_.seconds;
    // The last wait must have run out too: a script that ends in "wait 2" keeps the run going for
    // those two seconds.
    return backend_->headless() && options_.script && !limited && next_ >= script_.size() &&
           engine_->clock().unscaledTime >= waitUntil_;
}

// Runs every command that is due within one frame, and the clock stands still meanwhile. At time
// 1.0 "wait 0.5" sets waitUntil_ to 1.5 and ends the loop until a frame reaches that time, while
// "wait 0" lets the next command run at once. A quit request holds back the remaining commands.
bool Host::runScriptUntilWait(std::string& error) {
    while (next_ < script_.size() && engine_->clock().unscaledTime >= waitUntil_ - 1e-9 && !engine_->quitRequested()) {
        const ScriptCommand& c = script_[next_++];
        Log::debug("script line ", c.line, ": ", c.text);
        if (!execute(c, error)) {
            // Puts the place in front of the handler's message, as in "run.txt:12: tap: no object
            // Play".
            error = options_.script->string() + ":" + std::to_string(c.line) + ": " + c.name + ": " + error;
            return false;
        }
    }
    return true;
}

bool Host::execute(const ScriptCommand& c, std::string& error) {
    auto it = commands_.find(c.name);
    if (it == commands_.end()) {
        error = "unknown command";
        return false;
    }
    return it->second(c.args, error);
}

// Runs in the constructor, when there is no engine yet. The handlers capture `this` and look at
// engine_ only when a script calls them, after start().
void Host::registerBuiltins() {
    addCommand("wait", [this](const auto& args, std::string& error) {
        double s;
        if (!expectArgs(args, 1, "wait SECONDS", error)) return false;
        if (!parseDouble(args[0], s) || s < 0) return error = "not a number of seconds: " + args[0], false;
        waitUntil_ = engine_->clock().unscaledTime + s;
        return true;
    });
    addCommand("focus", [this](const auto& args, std::string& error) {
        if (!expectArgs(args, 1, "focus lost|gained", error)) return false;
        if (args[0] != "lost" && args[0] != "gained") return error = "expected lost or gained, got " + args[0], false;
        engine_->sendFocus(args[0] == "gained");
        return true;
    });
    addCommand("pause", [this](const auto& args, std::string& error) {
        // && keeps a wrong argument count from sending the pause; the comma turns the call into a
        // true result.
        return expectArgs(args, 0, "pause", error) && (engine_->sendPause(true), true);
    });
    addCommand("resume", [this](const auto& args, std::string& error) {
        return expectArgs(args, 0, "resume", error) && (engine_->sendPause(false), true);
    });
    addCommand("quit", [this](const auto& args, std::string& error) {
        return expectArgs(args, 0, "quit", error) && (engine_->requestQuit(), true);
    });
    addCommand("key", [](const auto& args, std::string& error) {
        if (!expectArgs(args, 1, "key NAME", error)) return false;
        KeyCode key = keyFromName(args[0]);
        if (key == KeyCode::None) return error = "unknown key " + args[0], false;
        Input::pressKey(key); // down in the next frame
        Input::releaseKey(key);
        return true;
    });
    addCommand("clock", [](const auto& args, std::string& error) {
        double s;
        if (!expectArgs(args, 1, "clock +SECONDS", error)) return false;
        // The plus sign is cut off before parsing, so "+-5" gives -5 and is refused by the last
        // test.
        if (args[0].empty() || args[0][0] != '+' || !parseDouble(args[0].substr(1), s) || s < 0)
            return error = "expected +SECONDS, got " + args[0], false;
        const auto most = LocalClock::maxAdvance.count();
        // The limit is tested before the cast, because converting a double too large for the
        // integer type is undefined. The cast drops fractions, so "+1.9" asks for 1 second.
        // advance() can still refuse a step that is small enough by itself, since the limit covers
        // all steps together.
        if (s > static_cast<double>(most) || !LocalClock::advance(std::chrono::seconds(static_cast<std::int64_t>(s))))
            return error = args[0] + " is too far: the clock moves at most " + std::to_string(most) +
                           " seconds (a century) in all", false;
        return true;
    });
    addCommand("dump", [this](const auto& args, std::string& error) {
        if (!expectArgs(args, 1, "dump FILE", error)) return false;
        // The first dump() collects the game's state, the second prints that JSON with an indent
        // of 2.
        return AtomicFile::write(args[0], dump().dump(2) + "\n", &error);
    });
    addCommand("click", [this](const auto& args, std::string& error) {
        return expectArgs(args, 1, "click PATH", error) && click(args[0], error);
    });
    // For scripts that play as a player would: press what can be pressed, pass over the rest.
    addCommand("click-if", [this](const auto& args, std::string& error) {
        // A missing object or one without a button still fails the script; only a button that
        // exists but cannot be pressed is passed over.
        if (!expectArgs(args, 1, "click-if PATH", error) || findButton(args[0], error) == nullptr) return false;
        return !canClick(args[0]) || click(args[0], error);
    });
    // A finger's tap, delivered on the next frame to whatever is drawn there: in the middle of the
    // screen, or in the middle of a named UI object.
    addCommand("tap", [this](const auto& args, std::string& error) {
        if (args.size() > 1) return error = "usage: tap [PATH]", false;
        glm::vec2 at{Screen::width() * 0.5f, Screen::height() * 0.5f};
        // A path replaces the screen centre with the object's own; one that cannot be found or
        // seen is an error.
        if (args.size() == 1 && !centreOf(args[0], at, error)) return false;
        Input::injectTap(at);
        return true;
    });
    addCommand("screenshot", [this](const auto& args, std::string& error) {
        return expectArgs(args, 1, "screenshot FILE", error) && backend_->screenshot(args[0], error);
    });
    addCommand("resize", [this](const auto& args, std::string& error) {
        double size[2];
        if (!expectArgs(args, 2, "resize WIDTH HEIGHT", error) || !parseNumbers(args, 0, 2, size, error, true)) return false;
        return backend_->resize(static_cast<int>(size[0]), static_cast<int>(size[1]), error);
    });
    registerPointerCommands();
}

void Host::registerPointerCommands() {
    addCommand("press", [this](const auto& args, std::string& error) {
        double p[2];
        if (!expectArgs(args, 2, "press X Y", error) || !parseNumbers(args, 0, 2, p, error)) return false;
        pointer_.press({p[0], p[1]});
        return true;
    });
    addCommand("move", [this](const auto& args, std::string& error) {
        double p[2];
        if (!expectArgs(args, 2, "move X Y", error) || !parseNumbers(args, 0, 2, p, error)) return false;
        pointer_.move({p[0], p[1]});
        return true;
    });
    addCommand("release", [this](const auto& args, std::string& error) {
        if (!expectArgs(args, 0, "release", error)) return false;
        // Letting go without a press points to a mistake in the script, so it fails instead of
        // passing silently.
        if (!pointer_.held()) return error = "the pointer is not pressed", false;
        pointer_.release();
        return true;
    });
    // The script waits for the drag to end, as it would for `wait SECONDS`.
    addCommand("drag", [this](const auto& args, std::string& error) {
        double v[5];
        if (!expectArgs(args, 5, "drag X0 Y0 X1 Y1 SECONDS", error) || !parseNumbers(args, 0, 5, v, error)) return false;
        if (v[4] < 0) return error = "not a number of seconds: " + args[4], false;
        const double now = engine_->clock().unscaledTime;
        pointer_.drag({v[0], v[1]}, {v[2], v[3]}, v[4], now);
        // The drag and the wait start from the same `now`: a drag of 0.5 seconds begun at 2.0
        // holds the script until 2.5.
        waitUntil_ = now + v[4];
        return true;
    });
}

// A script clicks only what a finger could press: a button on the screen and not under a panel.
bool Host::reachable(Button& button, const std::string& name, std::string& error) {
    auto* rect = button.getComponent<RectTransform>();
    // Positions are laid out afresh, since an earlier command in this frame may have changed the
    // UI or the window size.
    UiSystem::layout();
    glm::vec2 at;
    if (rect == nullptr || !UiSystem::screenCenter(*rect, at)) return true; // no camera sees it: press it directly
    // Only the button's centre is tested, and a centre exactly on the edge still counts as on the
    // screen.
    if (at.x < 0 || at.y < 0 || at.x > Screen::width() || at.y > Screen::height())
        return error = name + " is off the screen", false;
    // Asks which button the UI would pick at that point; anything but this one means that it is
    // covered. An open modal is named first as the reason, then the other button, and otherwise
    // something that is no button.
    Button* hit = UiSystem::buttonAt(at);
    if (hit == &button) return true;
    if (const Modal* top = Modal::top()) return error = name + " lies under the open panel " + top->gameObject().path(), false;
    return error = name + " is covered by " + (hit ? hit->gameObject().path() : std::string("something drawn over it")), false;
}

bool Host::centreOf(const std::string& pathOrName, glm::vec2& at, std::string& error) const {
    for (Scene* scene : engine_->liveScenes()) {
        GameObject* object = scene->find(pathOrName);
        // The first live scene that has the object decides. If the object cannot be seen there,
        // later scenes are not searched.
        if (object == nullptr) continue;
        auto* rect = object->getComponent<RectTransform>();
        UiSystem::layout();
        if (rect && UiSystem::screenCenter(*rect, at)) return true;
        return error = pathOrName + " is not on a canvas that is seen", false;
    }
    return error = "no object " + pathOrName, false;
}

bool Host::click(const std::string& pathOrName, std::string& error) const {
    Button* button = findButton(pathOrName, error);
    if (button == nullptr) return false;
    // Tested before reachable(), so a disabled button is reported as such and not as covered.
    if (!button->isActiveAndEnabled() || !button->interactable())
        return error = pathOrName + " is not interactable or not active", false;
    if (!reachable(*button, pathOrName, error)) return false;
    // Calls the button directly, so its effect comes before the next script command, whereas a tap
    // is only delivered in the next frame.
    button->click();
    return true;
}

bool Host::canClick(const std::string& pathOrName) const {
    std::string ignored;
    Button* button = findButton(pathOrName, ignored);
    // The same conditions as in click(), with the messages thrown away; keep the two alike, or
    // click-if could fail on a button it should pass over.
    return button != nullptr && button->isActiveAndEnabled() && button->interactable() && reachable(*button, pathOrName, ignored);
}

Button* Host::findButton(const std::string& pathOrName, std::string& error) const {
    for (Scene* scene : engine_->liveScenes()) {
        GameObject* object = scene->find(pathOrName);
        if (object == nullptr) continue;
        if (Button* button = object->getComponent<Button>()) return button;
        // The first object found settles it, even when a later scene has a button of the same
        // name.
        error = pathOrName + " is not a button";
        return nullptr;
    }
    error = "no object " + pathOrName + " (give its path from the scene root when its name is not unique)";
    return nullptr;
}

nlohmann::json Host::dump() const {
    nlohmann::json root;
    root["frame"] = engine_->clock().frameCount;
    root["time"] = engine_->clock().time;
    root["scene"] = engine_->activeScene().name();
    root["screen"] = {{"width", Screen::width()}, {"height", Screen::height()}};
    nlohmann::json objects = nlohmann::json::array();
    for (Scene* scene : engine_->liveScenes()) {
        // Inactive objects are listed too, with "active" false.
        for (std::size_t i = 0; i < scene->objectCount(); ++i) {
            GameObject& o = scene->objectAt(i);
            nlohmann::json entry{{"path", o.path()}, {"active", o.activeInHierarchy()}};
            for (const auto& c : o.components()) {
                // Dumpable is not a base of every component, so the cast picks out those that
                // implement it and gives null for the rest.
                if (auto* d = dynamic_cast<const Dumpable*>(c.get())) {
                    d->dumpObject(entry);
                    // Writes straight into the root, beside "frame" and "time", so a section name
                    // has to differ from those keys to leave them intact.
                    d->dumpGlobal(root);
                }
            }
            objects.push_back(std::move(entry));
        }
    }
    // Set last, so it replaces a section that a component may have written under "objects".
    root["objects"] = std::move(objects);
    return root;
}

} // namespace platform
