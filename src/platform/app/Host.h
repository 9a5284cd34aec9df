#pragma once
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "app/HostOptions.h"
#include "app/Script.h"
#include "app/ScriptPointer.h"

namespace platform {

class Backend;
class Button;
class Engine;
class PhysicsWorld;
class SceneManager;
class WavRecorder;

// The host program: resolves the data folder, opens the log and the preference store, creates
// the engine and its backend, loads scene 0 and runs frames until told to stop, driven by the
// window or by an automation script.
class Host {
public:
    // A script command the game adds; false with `error` set fails the run.
    using Command = std::function<bool(const std::vector<std::string>& args, std::string& error)>;

    explicit Host(HostOptions options);
    ~Host();

    // A playing policy the game adds for --autoplay: it runs once a frame, after the script's
    // commands of that frame and before the frame itself; false with `error` set fails the run.
    using Policy = std::function<bool(std::string& error)>;

    void addCommand(const std::string& name, Command command);
    // Process exit codes: a run that failed (a scene that did not load, a failed screenshot, data
    // that could not be saved at quit) ends with exitFailure; a bad command line or a script that
    // cannot be read or whose line fails ends with exitBadInput.
    static constexpr int exitSuccess = 0;
    static constexpr int exitFailure = 1;
    static constexpr int exitBadInput = 2;

    // What --dump-save runs: prints the game's save file from `dataDir` as JSON on stdout and
    // returns the exit code. The engine knows no save file; the game hands this over.
    using SaveDump = std::function<int(const std::filesystem::path& dataDir)>;
    void setSaveDump(SaveDump dump);
    void addPolicy(const std::string& name, Policy policy);
    // Clicks a button by its scene path or unique name, as the script's `click` does: false with
    // `error` set when it is missing, not a button, inactive or not interactable.
    bool click(const std::string& pathOrName, std::string& error) const;
    // True when click() would press the button: it exists, is active and interactable, and nothing
    // drawn over it takes the press.
    bool canClick(const std::string& pathOrName) const;
    Button* findButton(const std::string& pathOrName, std::string& error) const;
    // Runs the game; `registerScenes` fills the scene list before scene 0 loads. Returns the
    // process exit code.
    int run(const std::function<void(SceneManager&)>& registerScenes);

    Engine& engine() { return *engine_; }
    Backend& backend() { return *backend_; }
    const std::filesystem::path& dataDir() const { return dataDir_; }
    const HostOptions& options() const { return options_; }

    // The scene as `dump` writes it.
    nlohmann::json dump() const;

private:
    bool start(std::string& error);
    bool frame(); // one frame of the run; false once the run is over
    int stop();   // the end of the run: quit, the last screenshot and saves; the exit code
    int dumpSave(); // --dump-save: the save file as JSON on stdout
    bool runScriptUntilWait(std::string& error);
    bool execute(const ScriptCommand& c, std::string& error);
    bool finished(std::int64_t frames) const;
    void registerBuiltins();
    void registerPointerCommands();
    static bool reachable(Button& button, const std::string& name, std::string& error);
    bool centreOf(const std::string& pathOrName, glm::vec2& at, std::string& error) const;

    HostOptions options_;
    std::filesystem::path dataDir_;
    std::unique_ptr<Engine> engine_;
    std::unique_ptr<PhysicsWorld> physics_; // made right after the engine, dropped before it
    std::unique_ptr<Backend> backend_;
    std::unique_ptr<WavRecorder> recorder_; // --audio-out
    std::map<std::string, Command> commands_;
    SaveDump saveDump_;
    std::map<std::string, Policy> policies_;
    Policy* autoplay_ = nullptr; // the policy --autoplay chose
    std::vector<ScriptCommand> script_;
    std::size_t next_ = 0;
    ScriptPointer pointer_;
    double waitUntil_ = 0.0; // unscaled engine time the script's current wait ends at
    std::int64_t frames_ = 0;
    int exitCode_ = exitSuccess;
};

} // namespace platform
