/*
 * Drives the life of objects and the order of each frame. New objects go through wake(), which
 * calls awake and then deliverEnable(); that puts a component on the hook lists and queues its
 * start. tick() then runs starts, fixed steps, updates, sequences, tweens, scheduled calls and
 * late updates, and only at the end removes what destroy() queued. The flags on each component
 * record how far it has come, so a repeated request does not deliver a callback twice.
 */
#include "core/Engine.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "core/EngineSystem.h"
#include "core/GameObject.h"
#include "core/Log.h"
#include "core/ProjectSettings.h"
#include "core/Scene.h"
#include "core/SceneManager.h"
#include "core/Scheduler.h"
#include "core/SequenceRunner.h"
#include "input/Input.h"
#include "pool/PoolRegistry.h"
#include "storage/PreferenceStore.h"
#include "storage/ResourceLoader.h"
#include "tween/TweenRunner.h"

namespace platform {
namespace {
Engine* g_current = nullptr;

// The game's assets: the folder its settings' variable names when that is set, else the folder the
// settings give.
std::filesystem::path defaultAssetsRoot() {
    const ProjectSettings& project = ProjectSettings::current();
    const char* env = project.assetsDirVariable.empty() ? nullptr : std::getenv(project.assetsDirVariable.c_str());
    // A variable that is set but empty counts as not set.
    return (env && *env) ? std::filesystem::path(env) : project.assetsDir;
}

// Every object of the subtree under `root` (root first, parents before children).
void collectSubtree(GameObject& root, std::vector<GameObject*>& out) {
    out.push_back(&root);
    for (Transform* c : root.transform().children()) collectSubtree(c->gameObject(), out);
}
} // namespace

Engine::Engine(std::uint64_t seed) : random_(seed), previous_(g_current) {
    static std::uint64_t engines = 0;
    id_ = ++engines;
    // Set before the members are made, so that Engine::current() already names this engine in
    // their constructors. The engine that was current is kept in previous_ and comes back in the
    // destructor, so nested engines must end in reverse order.
    g_current = this;
    active_ = std::make_unique<Scene>(*this, "Untitled", -1);
    persistent_ = std::make_unique<Scene>(*this, "DontDestroyOnLoad", -1);
    tweens_ = std::make_unique<TweenRunner>(*this);
    pools_ = std::make_unique<PoolRegistry>(*this);
    scenes_ = std::make_unique<SceneManager>(*this);
    sequences_ = std::make_unique<SequenceRunner>();
    scheduler_ = std::make_unique<Scheduler>();
    preferences_ = std::make_unique<PreferenceStore>();
    resources_ = std::make_unique<ResourceLoader>(defaultAssetsRoot());
}

void Engine::setPreferences(std::unique_ptr<PreferenceStore> store) { preferences_ = std::move(store); }
void Engine::setResources(std::unique_ptr<ResourceLoader> loader) { resources_ = std::move(loader); }

Engine::~Engine() {
    // onDisable and onDestroy callbacks below may ask for the current engine, and must find this
    // one with its runners still alive. That is why the objects go first and the runners are
    // cleared after them.
    g_current = this;
    scenes_->cancelLoading();
    for (Scene* scene : liveScenes()) {
        for (GameObject* root : scene->rootObjects()) destroyNow(*root);
    }
    tweens_->clear();
    pools_->clear();
    sequences_->clear();
    scheduler_->clear();
    active_.reset();
    persistent_.reset();
    g_current = previous_;
}

Engine* Engine::current() { return g_current; }

std::array<Scene*, 2> Engine::liveScenes() { return {active_.get(), persistent_.get()}; }

void Engine::addSystem(EngineSystem* system) { systems_.push_back(system); }
void Engine::removeSystem(EngineSystem* system) { std::erase(systems_, system); }

void Engine::dontDestroyOnLoad(GameObject& object) {
    // The whole tree moves, because an object and its parent have to be in the same scene.
    GameObject& root = object.transform().root()->gameObject();
    moveToScene(root, *persistent_);
}

void Engine::moveToScene(GameObject& object, Scene& target) {
    if (&object.scene() == &target) return;
    auto subtree = objectLists_.take();
    collectSubtree(object, *subtree);
    for (GameObject* o : *subtree) {
        Scene& from = o->scene();
        // Part of the tree may already be in the target scene.
        if (&from == &target) continue;
        // Its callbacks take the place of the new scene's newest object.
        for (auto& c : o->components_) unlistHooks(*c);
        // Unlisting has to come before this line: hookKey() depends on the scene, so afterwards it
        // would give another key and the old list entry would not be found.
        target.adopt(from.release(*o));
        for (auto& c : o->components_)
            if (c->enableDelivered_) listHooks(*c);
    }
}

Scene& Engine::replaceActiveScene(std::string name, int buildIndex) {
    // Destroyed at once instead of queued, since the scene that owns these objects is replaced on
    // the next line. The persistent scene is not touched.
    for (GameObject* root : active_->rootObjects()) destroyNow(*root);
    active_ = std::make_unique<Scene>(*this, std::move(name), buildIndex);
    return *active_;
}

GameObject& Engine::instantiate(const std::string& name, const std::function<void(GameObject&)>& build,
                                Transform* parent, glm::vec3 position, glm::quat rotation) {
    Scene& scene = parent ? parent->gameObject().scene() : *active_;
    GameObject& object = scene.createObject(name, parent);
    object.transform().setPositionAndRotation(position, rotation);
    // `build` adds and sets up components before wake(), so their awake already sees the finished
    // object.
    if (build) build(object);
    wake(object);
    return object;
}

void Engine::wake(GameObject& root) {
    auto subtree = objectLists_.take();
    collectSubtree(root, *subtree);
    auto fresh = objectLists_.take();
    for (GameObject* o : *subtree) {
        if (o->woken_) continue;
        // Marked before any callback runs, so a nested wake() from an awake skips these objects.
        o->woken_ = true;
        fresh->push_back(o);
    }
    // Every awake of the subtree before any onEnable, so that managers publish themselves first.
    auto woken = componentRefLists_.take();
    for (GameObject* o : *fresh) {
        // An inactive object counts as woken but its components get no awake yet; deliverEnable()
        // makes up for it when the object becomes active.
        if (!o->activeInHierarchy()) continue;
        // By index, since an awake may add components to this object and so move the vector's
        // storage.
        for (std::size_t i = 0; i < o->components_.size(); ++i) {
            Component& c = *o->components_[i];
            if (c.awoken_) continue;
            c.awoken_ = true;
            c.awake();
            woken->emplace_back(&c);
        }
    }
    // Held as refs, because an earlier callback may have removed a component from the list.
    for (const Ref<Component>& ref : *woken)
        if (Component* c = ref.get(); c && c->gameObject().activeInHierarchy()) deliverEnable(*c);
}

void Engine::deliverEnable(Component& c) {
    if (c.destroyRequested() || c.gameObject().destroyRequested()) return;
    // Reached for a component whose object was inactive in wake(), or one added after its object
    // woke.
    if (!c.awoken_) {
        c.awoken_ = true;
        c.awake();
    }
    if (!c.enabled_ || c.enableDelivered_ || !c.gameObject().activeInHierarchy()) return;
    c.enableDelivered_ = true;
    // Listed before onEnable: if that callback disables the component, deliverDisable() finds it
    // listed and can take it off again.
    listHooks(c);
    c.onEnable();
    // May queue a component twice when it is switched off and on before its start; runStarts()
    // checks started_ and starts it once.
    if (!c.started_) pendingStarts_.emplace_back(&c);
}

void Engine::deliverDisable(Component& c) {
    // Keeps the callbacks paired: no onDisable without an onEnable before it.
    if (!c.enableDelivered_) return;
    c.enableDelivered_ = false;
    unlistHooks(c);
    c.onDisable();
}

HookList::Key Engine::hookKey(const Component& c) const {
    // The persistent scene's objects come after the active scene's.
    const bool persistent = &c.gameObject().scene() == persistent_.get();
    // The top bit outranks every object order, so a persistent object of order 5 sorts after an
    // active one of order 1000. The order noted at listing is used, not the object's present one,
    // so that removal finds the same key that was added.
    return {(persistent ? 1ull << 63 : 0ull) | c.listedOrder_, c.serial_};
}

void Engine::listHooks(Component& c) {
    if (c.listed_ || c.hooks_ == 0) return;
    c.listed_ = true;
    c.listedOrder_ = c.gameObject().order_;
    const HookList::Key key = hookKey(c);
    if (c.hooks_ & Component::FixedUpdateHook) fixedUpdates_.add(c, key);
    // A paused component joins the other lists but not this one; pauseUpdate() adds it later.
    if ((c.hooks_ & Component::UpdateHook) && !c.updatePaused_) updates_.add(c, key);
    if (c.hooks_ & Component::LateUpdateHook) lateUpdates_.add(c, key);
}

void Engine::unlistHooks(Component& c) {
    if (!c.listed_) return;
    c.listed_ = false;
    // A list it never joined, or left for good, has nothing to look up.
    const HookList::Key key = hookKey(c);
    if (c.hooks_ & Component::FixedUpdateHook) fixedUpdates_.remove(key);
    if ((c.hooks_ & Component::UpdateHook) && !c.updatePaused_) updates_.remove(key);
    if (c.hooks_ & Component::LateUpdateHook) lateUpdates_.remove(key);
}

void Engine::pauseUpdate(Component& c, bool paused) {
    if (c.updatePaused_ == paused) return;
    c.updatePaused_ = paused;
    // While the component is off the lists the flag alone is enough, since listHooks() reads it.
    if (!c.listed_ || (c.hooks_ & Component::UpdateHook) == 0) return;
    if (paused) {
        updates_.remove(hookKey(c));
    } else {
        updates_.add(c, hookKey(c));
    }
}

void Engine::onActivated(GameObject& object) {
    auto subtree = objectLists_.take();
    collectSubtree(object, *subtree);
    for (GameObject* o : *subtree) {
        // An object not yet woken is left to wake(), which handles its whole subtree in order.
        if (!o->woken_) continue;
        if (!o->activeInHierarchy()) continue;
        for (std::size_t i = 0; i < o->components_.size(); ++i) deliverEnable(*o->components_[i]);
    }
}

void Engine::onDeactivated(GameObject& object) {
    auto subtree = objectLists_.take();
    collectSubtree(object, *subtree);
    for (GameObject* o : *subtree) {
        for (std::size_t i = 0; i < o->components_.size(); ++i) {
            Component& c = *o->components_[i];
            deliverDisable(c);
            // Disabling a single component leaves its sequences running; deactivating its object
            // ends them here. Scheduled calls are not cancelled in either case, only in
            // stopDeferred().
            if (c.hadSequence_) sequences_->stopAll(c);
        }
    }
}

void Engine::runStarts() {
    // The lists trade places, so both keep their room.
    auto due = componentRefLists_.take();
    // A component enabled by one of these starts lands in the emptied queue and has its own start
    // in the next tick.
    due->swap(pendingStarts_);
    for (const Ref<Component>& ref : *due) {
        Component* c = ref.get();
        if (c == nullptr || c->started_) continue;
        if (!c->isActiveAndEnabled()) {
            continue; // it is queued again when it is next enabled
        }
        c->started_ = true;
        c->start();
    }
}

template <class F> void Engine::runHook(HookList& list, std::uint8_t hook, F&& call) {
    // Components created during the pass wait for the next one.
    const std::uint64_t newest = Component::newestSerial();
    list.run(newest, [&](Component& c) {
        // Checked right before each call, because an earlier callback in this pass may have
        // disabled, deactivated or destroyed the component.
        if (!c.started_ || !c.isActiveAndEnabled() || c.destroyRequested() || !c.gameObject().activeInHierarchy()) return;
        call(c);
        // It does not override this callback: it leaves that list for good.
        if ((c.hooks_ & hook) == 0) list.removeRunning(c, hookKey(c));
    });
}

void Engine::forEachComponent(const std::function<void(Component&)>& call) {
    for (Scene* scene : liveScenes()) {
        const std::size_t objects = scene->objectCount();
        // The count is taken up front so that objects added by a callback are not visited; the
        // second test guards against a list that became shorter. The components below are walked
        // the same way.
        for (std::size_t i = 0; i < objects && i < scene->objectCount(); ++i) {
            GameObject& o = scene->objectAt(i);
            if (!o.woken_) continue;
            const std::size_t count = o.components_.size();
            for (std::size_t k = 0; k < count && k < o.components_.size(); ++k) call(*o.components_[k]);
        }
    }
}

void Engine::runFixedSteps(float scaledDt) {
    clock_.fixedAccumulator += scaledDt;
    int steps = 0;
    // The remainder waits for the next frame: with steps of 0.02 s, a frame of 0.05 s runs two and
    // keeps 0.01 s.
    while (clock_.fixedAccumulator >= clock_.fixedDeltaTime && steps < clock_.maxFixedStepsPerFrame) {
        clock_.fixedAccumulator -= clock_.fixedDeltaTime;
        ++steps;
        runHook(fixedUpdates_, Component::FixedUpdateHook, [](Component& c) { c.fixedUpdate(); });
        for (EngineSystem* s : systems_) s->fixedStep(clock_.fixedDeltaTime);
    }
    // A frame too long for the step budget drops the rest instead of spiralling.
    if (steps == clock_.maxFixedStepsPerFrame) clock_.fixedAccumulator = std::min(clock_.fixedAccumulator, clock_.fixedDeltaTime);
}

// Objects built without an explicit wake wake now, before anything starts.
void Engine::wakeNewObjects() {
    for (Scene* scene : liveScenes()) {
        if (scene->unwoken_.empty()) continue;
        auto created = objectRefLists_.take();
        created->swap(scene->unwoken_);
        // The top of every unwoken subtree: a root, or an object added under a woken parent.
        auto tops = objectRefLists_.take();
        for (const Ref<GameObject>& ref : *created) {
            GameObject* o = ref.get();
            if (o == nullptr || o->woken_ || &o->scene() != scene) continue;
            Transform* parent = o->transform().parent();
            // A child of an unwoken parent is skipped, as waking the parent covers it and keeps
            // all awakes of the tree ahead of the first onEnable.
            if (parent == nullptr || parent->gameObject().woken_) tops->push_back(ref);
        }
        for (const Ref<GameObject>& top : *tops)
            if (GameObject* o = top.get()) wake(*o);
    }
}

void Engine::tick(float dt) {
    // Restored at the end, so that one engine can be ticked from within another's frame.
    Engine* outer = g_current;
    g_current = this;
    dt = std::max(0.0f, dt);
    clock_.frameCount += 1;
    clock_.unscaledDeltaTime = dt;
    // A break stops scaled time only; the unscaled clock below keeps running.
    clock_.deltaTime = devBreak_ ? 0.0f : dt * clock_.timeScale;
    // Each frame moves the average a fifth of the way: from 0.020, a frame of 0.030 gives 0.022.
    // The first frame sets it directly, or it would have to climb from 0.
    clock_.smoothDeltaTime = clock_.frameCount == 1 ? clock_.deltaTime : clock_.smoothDeltaTime * 0.8f + clock_.deltaTime * 0.2f;
    clock_.time += clock_.deltaTime;
    clock_.unscaledTime += dt;
    clock_.realtimeSinceStartup += dt;

    // The numbered steps are the frame order of docs/ENGINE.md.
    // 1. platform events and a finished background scene load
    for (EngineSystem* s : systems_) s->beginFrame();
    Input::beginFrame();
    // Before waking and starting, so objects of a scene that finished loading take part in this
    // same frame.
    scenes_->pump();
    wakeNewObjects();
    // Has to come before the hooks, since runHook() passes over a component that has not started.
    runStarts();                                                      // 2
    runFixedSteps(clock_.deltaTime);                                  // 3
    runHook(updates_, Component::UpdateHook, [](Component& c) { c.update(); });          // 4
    sequences_->resumeReady(clock_.time, clock_.frameCount);          // 5
    tweens_->advance(clock_.deltaTime, dt);                           // 6
    scheduler_->advance(clock_.time);
    runHook(lateUpdates_, Component::LateUpdateHook, [](Component& c) { c.lateUpdate(); }); // 7
    for (EngineSystem* s : systems_) s->render();                     // 8
    advanceDelayedDestroys(clock_.deltaTime);                         // 9
    // Late in the frame, so an object destroyed in an update stays in memory while the rest of the
    // frame may still point to it.
    flushDestroys();
    for (EngineSystem* s : systems_) s->endFrame();
    g_current = outer;
}

void Engine::destroy(Object& object, float delay) {
    if (delay > 0.0f) {
        // The object is not marked yet and goes on getting its callbacks until the time is up.
        delayedDestroys_.push_back({Ref<Object>(&object), delay});
        return;
    }
    if (object.destroyRequested_) return;
    object.destroyRequested_ = true;
    destroyQueue_.emplace_back(&object);
}

void Engine::advanceDelayedDestroys(float scaledDt) {
    auto due = destroyLists_.take();
    for (DelayedDestroy& d : delayedDestroys_) {
        // The frame of the request counts too: a delay of 0.05 s asked for in an update, with
        // frames of 0.02 s, ends with the third frame.
        d.remaining -= scaledDt;
        if (d.remaining <= 0.0f) due->push_back(d.object);
    }
    std::erase_if(delayedDestroys_, [](const DelayedDestroy& d) { return d.remaining <= 0.0f || !d.object; });
    for (const Ref<Object>& ref : *due)
        if (Object* o = ref.get()) destroy(*o, 0.0f);
}

void Engine::flushDestroys() {
    // onDestroy may destroy more: keep going until the queue is empty.
    while (!destroyQueue_.empty()) {
        auto batch = destroyLists_.take();
        batch->swap(destroyQueue_);
        for (const Ref<Object>& ref : *batch) {
            Object* o = ref.get();
            // Already gone, for example a child whose parent came earlier in the batch.
            if (o == nullptr) continue;
            if (auto* go = dynamic_cast<GameObject*>(o)) {
                destroyNow(*go);
            } else if (auto* c = dynamic_cast<Component*>(o)) {
                destroyComponentNow(*c);
            }
        }
    }
}

void Engine::stopDeferred(Component& c) {
    if (c.hadSequence_) sequences_->stopAll(c);
    if (c.hadScheduledCall_) scheduler_->cancelAll(c);
}

void Engine::destroyComponentNow(Component& c) {
    if (dynamic_cast<Transform*>(&c) != nullptr) return; // a transform goes with its object
    deliverDisable(c);
    // A component that never had its awake gets no onDestroy either.
    if (c.awoken_) c.onDestroy();
    stopDeferred(c);
    auto& list = c.gameObject().components_;
    // Frees the component, so `c` must not be used after this line.
    std::erase_if(list, [&](const std::unique_ptr<Component>& p) { return p.get() == &c; });
}

void Engine::destroyNow(GameObject& object) {
    auto lease = objectLists_.take();
    std::vector<GameObject*>& subtree = *lease;
    collectSubtree(object, subtree);
    // Marked first, so that a callback in the passes below cannot enable any part of the subtree
    // again. Each pass covers the whole subtree before the next begins: every onDisable comes
    // before the first onDestroy, and memory is released last.
    for (GameObject* o : subtree) o->destroyRequested_ = true;
    for (GameObject* o : subtree) {
        for (auto& c : o->components_) deliverDisable(*c);
    }
    for (GameObject* o : subtree) {
        for (auto& c : o->components_) {
            if (c->awoken_) c->onDestroy();
            stopDeferred(*c);
        }
    }
    // Children first, so no object outlives its parent's bookkeeping. Only the top leaves its
    // parent's list; the lists inside the subtree go with their owners.
    for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) {
        GameObject* o = *it;
        Transform& t = o->transform();
        t.children_.clear(); // all gone already
        if (o == &object) {
            t.detach();
        } else {
            t.parent_ = nullptr;
        }
        // The scene gives up ownership here and the object is freed at the end of each round.
        std::unique_ptr<GameObject> owned = o->scene().release(*o);
    }
}

void Engine::sendFocus(bool hasFocus) {
    // enabled() alone would also be true on an inactive object; isActiveAndEnabled() asks in
    // addition that onEnable was delivered.
    forEachComponent([&](Component& c) { if (c.isActiveAndEnabled()) c.onApplicationFocus(hasFocus); });
}

void Engine::sendPause(bool paused) {
    forEachComponent([&](Component& c) { if (c.isActiveAndEnabled()) c.onApplicationPause(paused); });
}

void Engine::sendQuit() {
    forEachComponent([](Component& c) { if (c.isActiveAndEnabled()) c.onApplicationQuit(); });
}

} // namespace platform
