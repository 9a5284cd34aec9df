/*
 * Assembles the reward effects in one call: an object carrying the manager and the drop table, a
 * canvas layer for the flying items, the sounds and the pools. The registry creates the pools, and
 * the manager keeps plain pointers to them. PoolManager::start reads those pointers and the layer,
 * so all of them must be set before it runs.
 */
#include "playfield/RewardEffectsScene.h"

#include "platform/audio/AudioSource.h"
#include "platform/audio/ClipSynth.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/pool/PoolRegistry.h"
#include "platform/render/Camera.h"
#include "platform/ui/RectTransform.h"
#include "playfield/BallSpawner.h"
#include "playfield/CollectableSpawn.h"
#include "playfield/PoolManager.h"
#include "playfield/RewardEffectTemplates.h"

using namespace platform;

namespace {
// Each sound gets a source of its own: randomPitchPlay skips a source still playing, so a shared
// one would let one effect silence another.
Ref<AudioSource> sound(GameObject& owner, const char* name, const char* clip) {
    auto* source = owner.scene().createObject(name, &owner.transform()).addComponent<AudioSource>();
    source->setClip(ClipSynth::get(clip));
    return source;
}

Transform& effectsLayer(Transform& canvasRoot) {
    GameObject& layer = canvasRoot.gameObject().scene().createObject("RewardEffects", &canvasRoot);
    layer.addComponent<RectTransform>()->stretch();
    return layer.transform();
}

void buildPools(PoolManager& m, PoolRegistry& pools) {
    using T = RewardEffectTemplates;
    using S = RewardEffectsScene;
    // The first four pools spawn under notesParent, where PoolManager::start reserves room for 16
    // + 12 + 40 + 40 = 108 more children.
    m.pool_coinText = &pools.createPool("CoinText", T::coinText, S::coinTextCap);
    m.diamondPool = &pools.createPool("FloatingDiamond", T::floatingDiamond, S::floatingDiamondCap);
    m.pool_FX_singleNote = &pools.createPool("Note", T::note, S::noteCap);
    m.pool_FX_singleDiamond = &pools.createPool("FlyingDiamond", T::flyingDiamond, S::flyingDiamondCap);
    m.hitSparkPool = &pools.createPool("HitSpark", T::hitSpark, S::hitSparkCap);
    m.hitSmokePool = &pools.createPool("HitSmoke", T::hitSmoke, S::hitSmokeCap);
}
} // namespace

PoolManager& RewardEffectsScene::build(Scene& scene, const Links& links) {
    GameObject& object = scene.createObject("RewardEffects");
    PoolManager& m = *object.addComponent<PoolManager>();
    m.cam = links.camera;
    m.notesParent = &effectsLayer(links.canvasRoot);
    m.noteTargetT = &links.coinCounter;
    m.coinsCollectUIT = &links.coinCounter;
    m.diamondFXTarget = &links.diamondCounter;
    m.diamondCollectUIT = &links.diamondCounter;
    m.ballSpawner = links.ballSpawner;
    m.FX_manualCollectRadius = bundleRadius;
    // Two overlapping bundles take 2 × 12 = 24 of a pool's 40 items, leaving 16 for others.
    m.FX_manualCollectNotesAmount = bundleItems;
    m.diamondDropSound = sound(object, "DiamondDropSound", "diamond");
    m.noteArriveSound = sound(object, "NoteArriveSound", "coin");
    m.diamondArriveSound = sound(object, "DiamondArriveSound", "diamond");
    buildPools(m, scene.engine().pools());

    CollectableSpawn& drops = *object.addComponent<CollectableSpawn>();
    drops.diamondNumber = diamondItem;
    // Weights 1 and 99 give the diamond 1 / (1 + 99), or 1%.
    drops.items = {{diamondItem, 1, 0, 0}, {noDropItem, noDropWeight, 0, 0}};
    return m;
}
