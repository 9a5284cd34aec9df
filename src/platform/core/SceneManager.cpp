#include "core/SceneManager.h"

#include <algorithm>
#include <exception>

#include "core/Engine.h"
#include "core/Log.h"
#include "core/GameObject.h"
#include "core/Scene.h"

namespace platform {

void AsyncOperation::reportPrepared(float fraction) {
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
    AsyncOperation op;
    std::any data = it->second.prepare ? it->second.prepare(op) : std::any{};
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
    auto op = pending_;
    auto prepare = it->second.prepare;
    loader_ = std::thread([this, op, prepare] {
        std::any data;
        try {
            if (prepare) data = prepare(*op);
        } catch (const std::exception& e) {
            op->error_ = e.what();
        }
        pendingData_ = std::move(data); // read by the main thread only after prepared_ is set
        op->progress_.store(0.9f);
        op->prepared_.store(true);
    });
    return op;
}

void SceneManager::pump() {
    if (!pending_ || (!waitForLoads_ && !pending_->prepared_.load())) return;
    loader_.join();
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
    if (loader_.joinable()) loader_.join();
    pending_.reset();
    pendingData_.reset();
}

void SceneManager::activate(int buildIndex, std::any& data) {
    const SceneDefinition& def = definitions_.at(buildIndex);
    Log::info("loading scene ", buildIndex, " (", def.name, ")");
    Scene& scene = engine_.replaceActiveScene(def.name, buildIndex);
    if (def.build) def.build(scene, data);
    for (GameObject* root : scene.rootObjects()) engine_.wake(*root);
}

} // namespace platform
