#pragma once
#include <any>
#include <atomic>
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>

#include "core/ScenePreparation.h"

namespace platform {

class Engine;
class Scene;

// Progress of a background scene load, shared between the loader thread and the main thread.
class AsyncOperation {
public:
    // 0 → 0.9 while the scene's data is read; 1 once the scene has been activated.
    float progress() const { return progress_.load(); }
    bool isDone() const { return done_.load(); }
    const std::string& error() const { return error_; }

    // `fraction` of the scene's reading work is done, 0..1.
    void reportPrepared(float fraction);

private:
    friend class SceneManager;
    std::atomic<float> progress_{0.0f};
    std::atomic<bool> prepared_{false};
    std::atomic<bool> done_{false};
    std::string error_;
};

// A scene as the build knows it: a prepare step that reads its data (runs on the loader thread or
// in slices on the main thread, touches no engine state) and a build step that creates its
// objects on the main thread.
struct SceneDefinition {
    std::string name;
    std::function<ScenePreparation()> prepare;
    std::function<void(Scene&, std::any&)> build;
};

// Scenes by build index. Loading replaces the active scene; objects kept alive across loads
// stay. A background load is polled once per frame and activated on the main thread.
class SceneManager {
public:
    explicit SceneManager(Engine& engine);
    ~SceneManager();

    void registerScene(int buildIndex, SceneDefinition definition);
    bool hasScene(int buildIndex) const { return definitions_.count(buildIndex) != 0; }
    int sceneCount() const { return static_cast<int>(definitions_.size()); }

    // Loads at once (used at boot). False, with a logged error, for an unknown index.
    bool loadScene(int buildIndex);
    // Starts a background load; null (and logged) for an unknown index or when one is running.
    std::shared_ptr<AsyncOperation> loadSceneAsync(int buildIndex);

    void pump();         // main thread, once per frame: activates a prepared scene
    // Repeatable runs (fixed frame times) must not depend on how fast the loader thread is:
    // then pump waits for a running load to finish reading instead of polling it.
    void setWaitForLoads(bool wait) { waitForLoads_ = wait; }
    // Where there are no threads (the browser), the reading runs on the main thread instead, in
    // pieces of about `sliceBudget` every frame.
    void setThreadless(bool threadless) { threadless_ = threadless; }
    static constexpr std::chrono::milliseconds sliceBudget{8};
    void cancelLoading(); // waits for the loader thread and drops its result

private:
    void activate(int buildIndex, std::any& data);
    void readSlice(); // threadless: the pieces of the pending load that fit this frame
    void finishReading(AsyncOperation& op); // the data read, or its error, into pendingData_

    Engine& engine_;
    std::map<int, SceneDefinition> definitions_;
    std::shared_ptr<AsyncOperation> pending_;
    int pendingIndex_ = -1;
    std::any pendingData_;
    ScenePreparation reading_; // the pending load's work
    std::thread loader_;
    bool waitForLoads_ = false;
    bool threadless_ = false;
};

} // namespace platform
