/*
 * Loads scenes in two stages: reading the data, then building the objects on the main thread.
 * loadScene does both at once, while loadSceneAsync hands the reading to a loader thread or, when
 * threadless, to pump in slices. Either way finishReading leaves the result in pendingData_ and
 * sets prepared_, after which pump activates the scene. Only one background load can be pending at
 * a time.
 */
#include "core/SceneManager.h"

#include <algorithm>
#include <exception>

#include "core/Engine.h"
#include "core/Log.h"
#include "core/GameObject.h"
#include "core/Scene.h"

namespace platform {

void AsyncOperation::reportPrepared(float fraction) {
    // Reading fills only the first 0.9, so half the work shows as 0.45; pump sets 1 after
    // activation.
    progress_.store(0.9f * std::clamp(fraction, 0.0f, 1.0f));
}

SceneManager::SceneManager(Engine& engine) : engine_(engine) {}
SceneManager::~SceneManager() { cancelLoading(); }

void SceneManager::registerScene(int buildIndex, SceneDefinition definition) {
    definitions_[buildIndex] = std::move(definition);
}

bool SceneManager::loadScene(int buildIndex) {
    auto it = definitions_.find(buildIndex);
    if (it == definitions_.end()) {
        Log::error("there is no scene with build index ", buildIndex);
        return false;
    }
    ScenePreparation work = it->second.prepare ? it->second.prepare() : ScenePreparation{};
    while (work.step()) {
    }
    std::any data = work.takeResult();
    activate(buildIndex, data);
    return true;
}

std::shared_ptr<AsyncOperation> SceneManager::loadSceneAsync(int buildIndex) {
    auto it = definitions_.find(buildIndex);
    if (it == definitions_.end()) {
        Log::error("there is no scene with build index ", buildIndex);
        return nullptr;
    }
    if (pending_) {
        Log::warning("scene ", buildIndex, " was asked to load while another load is running");
        return nullptr;
    }
    pending_ = std::make_shared<AsyncOperation>();
    pendingIndex_ = buildIndex;
    // prepare itself runs on the calling thread; only the steps it returns move to the loader.
    reading_ = it->second.prepare ? it->second.prepare() : ScenePreparation{};
    if (threadless_) return pending_; // pump reads it, a slice a frame
    loader_ = std::thread([this, op = pending_] {
        while (reading_.step()) op->reportPrepared(reading_.fraction());
        finishReading(*op);
    });
    return pending_;
}

void SceneManager::finishReading(AsyncOperation& op) {
    try {
        pendingData_ = reading_.takeResult(); // read by the main thread only after prepared_ is set
    } catch (const std::exception& e) {
        op.error_ = e.what();
    }
    reading_ = {};
    op.progress_.store(0.9f);
    // Must come last: once this is set, the main thread may read the data and the error without a
    // lock.
    op.prepared_.store(true);
}

void SceneManager::readSlice() {
    const auto until = std::chrono::steady_clock::now() + sliceBudget;
    while (reading_.step()) {
        pending_->reportPrepared(reading_.fraction());
        // Tested after a step, so every frame makes progress: with 3 ms steps, the third ends at 9
        // ms and the slice stops there.
        if (!waitForLoads_ && std::chrono::steady_clock::now() >= until) return;
    }
    finishReading(*pending_);
}

void SceneManager::pump() {
    if (!pending_) return;
    if (threadless_ && !pending_->prepared_.load()) readSlice();
    if (!waitForLoads_ && !pending_->prepared_.load()) return;
    // When waiting for loads, this join is what blocks until the reading is complete.
    if (loader_.joinable()) loader_.join();
    // The pending state is cleared before activation, so a scene being built or woken can already
    // start the next load.
    auto op = std::move(pending_);
    pending_.reset();
    if (!op->error_.empty()) Log::error("reading scene ", pendingIndex_, " failed: ", op->error_);
    std::any data = std::move(pendingData_);
    pendingData_.reset();
    activate(pendingIndex_, data);
    op->progress_.store(1.0f);
    op->done_.store(true);
}

void SceneManager::cancelLoading() {
    // The thread uses reading_ and pendingData_, so it has to end before they are cleared. A
    // caller still holding the dropped operation never sees it done.
    if (loader_.joinable()) loader_.join();
    reading_ = {};
    pending_.reset();
    pendingData_.reset();
}

void SceneManager::activate(int buildIndex, std::any& data) {
    const SceneDefinition& def = definitions_.at(buildIndex);
    Log::info("loading scene ", buildIndex, " (", def.name, ")");
    Scene& scene = engine_.replaceActiveScene(def.name, buildIndex);
    if (def.build) def.build(scene, data);
    // rootObjects returns its own vector, so objects created while waking do not disturb this
    // loop.
    for (GameObject* root : scene.rootObjects()) engine_.wake(*root);
}

} // namespace platform
