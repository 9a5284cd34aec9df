#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "core/Clock.h"
#include "core/HookList.h"
#include "core/Random.h"
#include "core/Ref.h"
#include "core/ScratchLists.h"

namespace platform {

class Component;
class EngineSystem;
class GameObject;
class Object;
class PoolRegistry;
class PreferenceStore;
class ResourceLoader;
class Scene;
class SceneManager;
class Scheduler;
class SequenceRunner;
class Transform;
class TweenRunner;

// One per process (one per test): owns the scenes, the clock, the random generator, the tween
// runner, the pools, the sequences and the backends, and runs the frame.
class Engine {
public:
    explicit Engine(std::uint64_t seed = 0);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine* current();
    // Unique for the process: tells one engine's life from the next one at the same address.
    std::uint64_t id() const { return id_; }

    Clock& clock() { return clock_; }
    Random& random() { return random_; }
    TweenRunner& tweens() { return *tweens_; }
    PoolRegistry& pools() { return *pools_; }
    SceneManager& scenes() { return *scenes_; }
    SequenceRunner& sequences() { return *sequences_; }
    Scheduler& scheduler() { return *scheduler_; }
    // In memory until the host gives the engine the store of its data folder.
    PreferenceStore& preferences() { return *preferences_; }
    void setPreferences(std::unique_ptr<PreferenceStore> store);
    ResourceLoader& resources() { return *resources_; }
    void setResources(std::unique_ptr<ResourceLoader> loader);
    // The folder of the save file, the preferences and the services' local logs; empty in tests
    // that write nothing.
    const std::filesystem::path& dataDir() const { return dataDir_; }
    void setDataDir(std::filesystem::path dir) { dataDir_ = std::move(dir); }

    Scene& activeScene() { return *active_; }
    // Objects kept alive across scene loads live here.
    Scene& persistentScene() { return *persistent_; }
    void dontDestroyOnLoad(GameObject& object);
    // Replaces the active scene by an empty one, destroying every object of the old one now.
    Scene& replaceActiveScene(std::string name, int buildIndex);

    void addSystem(EngineSystem* system);
    void removeSystem(EngineSystem* system);

    // Runs one frame of `dt` unscaled seconds, in the engine's frame order.
    void tick(float dt);

    // Creates an object under `parent` (null: a root of the active scene), lets `build` fill it,
    // then wakes the whole subtree: it starts on the next frame.
    GameObject& instantiate(const std::string& name, const std::function<void(GameObject&)>& build,
                            Transform* parent = nullptr, glm::vec3 position = glm::vec3(0.0f),
                            glm::quat rotation = glm::quat(1, 0, 0, 0));
    // Delivers awake, then onEnable, to every component of a built subtree not yet woken.
    void wake(GameObject& root);

    void destroy(Object& object, float delay);

    // Application notifications, delivered to every component of every scene.
    void sendFocus(bool hasFocus);
    void sendPause(bool paused);
    void sendQuit();
    void requestQuit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }
    // A component whose last work at quit failed (the final save) says so here, so the process
    // ends with a failure code that automation can see.
    void reportQuitFailure() { quitFailed_ = true; }
    bool quitFailed() const { return quitFailed_; }

    // A development break freezes game time (as a time scale of 0 would) without touching timeScale.
    void setDevBreak(bool on) { devBreak_ = on; }
    bool devBreak() const { return devBreak_; }

    // Every live scene, the persistent one last.
    std::array<Scene*, 2> liveScenes();

private:
    friend class GameObject;
    friend class Component;
    friend class Transform;
    void moveToScene(GameObject& object, Scene& target); // with its children
    void onActivated(GameObject& object);   // subtree became active in hierarchy
    void onDeactivated(GameObject& object); // subtree became inactive in hierarchy
    void deliverEnable(Component& c);
    void deliverDisable(Component& c);
    void runStarts();
    void runFixedSteps(float scaledDt);
    void wakeNewObjects();
    // The per-frame callback `hook` of every started, active and enabled component taking part.
    template <class F> void runHook(HookList& list, std::uint8_t hook, F&& call);
    void listHooks(Component& c);
    void unlistHooks(Component& c);
    HookList::Key hookKey(const Component& c) const;
    // Takes `c` off the update list while `paused`, and back on after.
    void pauseUpdate(Component& c, bool paused);
    void advanceDelayedDestroys(float scaledDt);
    void flushDestroys();
    void destroyNow(GameObject& object);
    void destroyComponentNow(Component& component);
    // Stops the sequences and scheduled calls of a component that goes.
    void stopDeferred(Component& component);
    void forEachComponent(const std::function<void(Component&)>& call);

    Clock clock_;
    Random random_;
    std::unique_ptr<Scene> active_;
    std::unique_ptr<Scene> persistent_;
    std::unique_ptr<TweenRunner> tweens_;
    std::unique_ptr<PoolRegistry> pools_;
    std::unique_ptr<SceneManager> scenes_;
    std::unique_ptr<SequenceRunner> sequences_;
    std::unique_ptr<Scheduler> scheduler_;
    std::unique_ptr<PreferenceStore> preferences_;
    std::unique_ptr<ResourceLoader> resources_;
    std::vector<EngineSystem*> systems_;
    HookList fixedUpdates_;
    HookList updates_;
    HookList lateUpdates_;
    std::vector<Ref<Component>> pendingStarts_;
    struct DelayedDestroy {
        Ref<Object> object;
        float remaining;
    };
    std::vector<DelayedDestroy> delayedDestroys_;
    std::vector<Ref<Object>> destroyQueue_;
    // The frame's temporary lists, kept so that a steady frame allocates nothing.
    ScratchLists<GameObject*> objectLists_;
    ScratchLists<Ref<GameObject>> objectRefLists_;
    ScratchLists<Ref<Component>> componentRefLists_;
    ScratchLists<Ref<Object>> destroyLists_;
    std::filesystem::path dataDir_;
    std::uint64_t id_;
    bool quitRequested_ = false;
    bool quitFailed_ = false;
    bool devBreak_ = false;
    Engine* previous_ = nullptr;
};

} // namespace platform
