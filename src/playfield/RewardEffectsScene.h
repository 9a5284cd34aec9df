#pragma once

namespace platform {
class Camera;
class Scene;
class Transform;
} // namespace platform
class BallSpawner;
class PoolManager;

// Scene data of the reward effects: the manager with its pools and templates, the drop table, and
// the layer of the screen canvas the effects fly in.
//
// Pool caps: each pool holds at most its cap of objects. When all of them are out, the next spawn
// takes back the one handed out longest ago (it is the closest to its end anyway) and hands it out
// again at once, its tweens killed and its look reset: the screen never carries more than the caps
// together, and a burst of hits drops the oldest effects early instead of growing the pools.
class RewardEffectsScene {
public:
    // A floating amount lives 1.3 s, and a few open at a time take the hits (PoolManager): some
    // ten rise at once, however many balls fly.
    static constexpr int coinTextCap = 16;
    static constexpr int floatingDiamondCap = 12;
    // Two bundles in flight at once, with room for single notes.
    static constexpr int noteCap = 40;
    static constexpr int flyingDiamondCap = 40;
    static constexpr int hitSparkCap = 24;
    static constexpr int hitSmokeCap = 12;

    // A bundle: how many items and how far they spread sideways, in screen pixels.
    static constexpr int bundleItems = 12;
    static constexpr float bundleRadius = 120.0f;

    // The drop table: the diamond item, whose weight is the ledger's diamond chance, against a
    // fixed no-drop weight, so one hit in a hundred drops a diamond at the first diamond-chance
    // level.
    static constexpr int diamondItem = 1;
    static constexpr int noDropItem = 0;
    static constexpr int noDropWeight = 99;

    struct Links {
        platform::Transform& canvasRoot;     // the level screen's canvas
        platform::Transform& coinCounter;    // notes fly to it, and it punches when they arrive
        platform::Transform& diamondCounter; // the same for diamonds
        platform::Camera* camera = nullptr;  // projects world points; null: the main camera
        BallSpawner* ballSpawner = nullptr;
    };

    // Builds the "RewardEffects" object (PoolManager, CollectableSpawn, the sounds) at the root of
    // `scene`, and the "RewardEffects" layer as the last child of the canvas, over the counters.
    static PoolManager& build(platform::Scene& scene, const Links& links);
};
