#include "playfield/PoolManager.h"

#include <algorithm>

#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/pool/Pool.h"
#include "platform/render/Camera.h"
#include "platform/tween/TweenRunner.h"
#include "platform/ui/RectTransform.h"
#include "playfield/PlayfieldSound.h"
#include "playfield/RewardFX.h"
#include "playfield/UI_CoinTextAnim.h"
#include "playfield/UI_DiamondFX.h"
#include "playfield/UI_SingleNoteFX.h"

using namespace platform;

Ref<PoolManager> PoolManager::Instance;

namespace {
glm::vec2 insideUnitCircle() {
    for (;;) {
        const glm::vec2 p(Random::range(-1.0f, 1.0f), Random::range(-1.0f, 1.0f));
        if (glm::dot(p, p) <= 1.0f) return p;
    }
}

// The middle of a counter, whatever its pivot: a corner-pinned counter is still hit in its face.
glm::vec3 middleOf(const Transform& counter) {
    const auto* rect = counter.gameObject().getComponent<RectTransform>();
    if (rect == nullptr) return counter.position();
    const auto corners = rect->worldCorners();
    return (corners[0] + corners[2]) * 0.5f;
}

void playArrival(const Ref<AudioSource>& sound) {
    if (sound) PlayfieldSound::randomPitchPlay(*sound);
}
} // namespace

void PoolManager::awake() {
    if (claimInstance(Instance)) IRewardEffects::Instance = this;
    wait_1 = wait(0.005f);
}

void PoolManager::start() {
    for (Pool* pool : {pool_coinText, diamondPool, pool_FX_singleNote, pool_FX_singleDiamond, hitSparkPool, hitSmokePool})
        if (pool != nullptr) pool->prewarm(pool->capacity());
    // Every floating item the caps allow may be out at once, under the notes' layer.
    std::size_t floating = 0;
    for (const Pool* pool : {pool_coinText, diamondPool, pool_FX_singleNote, pool_FX_singleDiamond})
        if (pool != nullptr) floating += static_cast<std::size_t>(pool->capacity());
    if (notesParent) notesParent->reserveChildren(notesParent->childCount() + floating);
    openCoinTexts_.reserve(coinTextsOpenAtOnce);
}

glm::vec3 PoolManager::readNoteTarget() {
    if (noteTargetT) noteTargetPos = middleOf(*noteTargetT);
    return noteTargetPos;
}

glm::vec3 PoolManager::toScreen(glm::vec3 worldPoint) const {
    const Camera* camera = cam ? cam.get() : Camera::main();
    return camera ? camera->worldToScreenPoint(worldPoint) : worldPoint;
}

glm::vec3 PoolManager::floatingPoint(glm::vec3 p) const {
    return toScreen({Random::range(p.x - 1.0f, p.x + 1.0f), Random::range(p.y + 1.0f, p.y + 2.0f),
                     Random::range(p.z - 1.0f, p.z + 1.0f)});
}

GameObject* PoolManager::spawnUI(Pool* pool, glm::vec3 screenPoint) const {
    return pool ? pool->spawn(screenPoint, glm::quat(1, 0, 0, 0), notesParent.get()) : nullptr;
}

GameObject* PoolManager::spawnFloating(Pool* pool, glm::vec3 worldPoint) const {
    GameObject* item = spawnUI(pool, floatingPoint(worldPoint));
    if (item != nullptr) keepInFloatingArea(*item);
    return item;
}

// The whole item at full size, from where it appears to the top of its rise; an area too small
// for it gets it in its middle.
void PoolManager::keepInFloatingArea(GameObject& item) const {
    const std::optional<Rect> area = floatingArea ? floatingArea() : std::nullopt;
    const auto* rect = item.getComponent<RectTransform>();
    if (!area || rect == nullptr) return;
    const glm::vec2 pixelsPerUnit(notesParent ? notesParent->lossyScale() : glm::vec3(1.0f));
    const glm::vec2 half = rect->sizeDelta() * pixelsPerUnit * 0.5f;
    auto keep = [](float v, float low, float high) { return low <= high ? std::clamp(v, low, high) : (low + high) * 0.5f; };
    glm::vec3 p = item.transform().position();
    p.x = keep(p.x, area->x + half.x, area->max().x - half.x);
    p.y = keep(p.y, area->y + half.y, area->max().y - half.y - RewardFX::riseHeight);
    item.transform().setPosition(p);
}

void PoolManager::spawnCoinText(const BigValue& Value, glm::vec3 TextPos) {
    const double now = Engine::current()->clock().time;
    if (UI_CoinTextAnim* open = openCoinTextNear(TextPos, now)) {
        open->addAmount(Value);
        return;
    }
    if (GameObject* item = spawnFloating(pool_coinText, TextPos))
        if (auto* text = item->getComponent<UI_CoinTextAnim>()) {
            text->doMoveUp(Value);
            openCoinTexts_.push_back({text, text->flight(), TextPos, now});
        }
}

// The open amount a hit at `source` adds to, if any. Forgets the amounts past their window, or
// whose item the pool took back for another flight.
UI_CoinTextAnim* PoolManager::openCoinTextNear(glm::vec3 source, double now) {
    std::erase_if(openCoinTexts_, [now](const OpenCoinText& o) {
        return !o.text || o.text->flight() != o.flight || !o.text->gameObject().activeInHierarchy() ||
               now - o.openedAt >= coinTextMergeSeconds;
    });
    const OpenCoinText* nearest = nullptr;
    for (const OpenCoinText& o : openCoinTexts_)
        if (!nearest || glm::distance(o.source, source) < glm::distance(nearest->source, source)) nearest = &o;
    const bool full = static_cast<int>(openCoinTexts_.size()) >= coinTextsOpenAtOnce;
    return nearest && (full || glm::distance(nearest->source, source) <= coinTextMergeReach) ? nearest->text.get() : nullptr;
}

void PoolManager::spawnDiamondFX(glm::vec3 FXPos) {
    if (GameObject* item = spawnFloating(diamondPool, FXPos))
        if (auto* diamond = item->getComponent<UI_DiamondFX>()) diamond->doMoveUp();
    playArrival(diamondDropSound);
}

void PoolManager::FX_spawnSingleNote(glm::vec3 spawnPoint) {
    GameObject* item = spawnUI(pool_FX_singleNote, toScreen(spawnPoint));
    auto* note = item ? item->getComponent<UI_SingleNoteFX>() : nullptr;
    if (note == nullptr) return;
    note->doScale();
    note->moveToTarget(readNoteTarget());
    Engine::current()->tweens().delayedCall(this, 0.3f, [this] { do_coinPunch(); });
}

void PoolManager::FX_spawnBudleNotes(glm::vec3 spawnPoint, bool isRectPoint) {
    startSequence(spawnBudleNote(spawnPoint, isRectPoint));
}

void PoolManager::FX_spawnBudleDiamonds(glm::vec3 spawnPoint, bool isRectPoint) {
    startSequence(spawnBudleDiamonds(spawnPoint, isRectPoint));
}

Sequence PoolManager::spawnBudleNote(glm::vec3 spawnPoint, bool isRectPoint) {
    return spawnBundle({pool_FX_singleNote, [this] { return readNoteTarget(); }, &PoolManager::do_coinPunch}, spawnPoint,
                       isRectPoint);
}

Sequence PoolManager::spawnBudleDiamonds(glm::vec3 spawnPoint, bool isRectPoint) {
    return spawnBundle({pool_FX_singleDiamond, [this] { return diamondFXTarget ? middleOf(*diamondFXTarget) : glm::vec3(0.0f); },
                        &PoolManager::do_diamondPunch},
                       spawnPoint, isRectPoint);
}

// One item a frame (the wait is shorter than any frame); a world point is projected again for
// every item, since the camera may move while the bundle plays.
Sequence PoolManager::spawnBundle(Bundle bundle, glm::vec3 spawnPoint, bool isRectPoint) {
    const float rad = FX_manualCollectRadius;
    for (int i = 0; i < FX_manualCollectNotesAmount; ++i) {
        const glm::vec3 p = isRectPoint ? spawnPoint : toScreen(spawnPoint);
        if (GameObject* item = spawnUI(bundle.pool, p)) dropAndJump(*item, p, bundle, rad);
        co_await wait_1;
    }
}

// The item falls a little, spread sideways, then hops to its counter, which punches 0.3 s later.
void PoolManager::dropAndJump(GameObject& item, glm::vec3 from, const Bundle& bundle, float rad) {
    auto* note = item.getComponent<UI_SingleNoteFX>();
    if (note == nullptr) return;
    note->doScale();
    const glm::vec2 u = insideUnitCircle();
    const float drop = Random::range(250.0f, 450.0f);
    TweenRunner& tweens = Engine::current()->tweens();
    tweens.move(item.transform(), {from.x + u.x * rad, from.y - drop, from.z}, 0.35f)
        .setEase(Ease::InOutSine)
        .onComplete([this, noteRef = Ref<UI_SingleNoteFX>(note), target = bundle.target, punch = bundle.punch] {
            if (noteRef) noteRef->jumpToTarget(target());
            Engine::current()->tweens().delayedCall(this, 0.3f, [this, punch] { (this->*punch)(); });
        });
}

void PoolManager::do_coinPunch() { punch(punchCoinsUITween, coinsCollectUIT, noteArriveSound); }

void PoolManager::do_diamondPunch() { punch(punchDiamondUITween, diamondCollectUIT, diamondArriveSound); }

// Every arrival sounds, but a punch still running absorbs it: one punch at a time, never stacked.
void PoolManager::punch(TweenHandle& tween, const Ref<Transform>& counter, const Ref<AudioSource>& arrival) {
    playArrival(arrival);
    if (tween.isActive() || !counter) return;
    tween = Engine::current()
                ->tweens()
                .punchScale(*counter, glm::vec3(0.1f), 0.4f, 10, 1.0f)
                .setEase(Ease::Linear)
                .onComplete([counter] {
                    if (counter) counter->setLocalScale(glm::vec3(1.0f));
                });
}

void PoolManager::spawnSpark(glm::vec3 pos) { spawnBurst(hitSparkPool, sparkFrame_, pos); }

void PoolManager::spawnSmoke(glm::vec3 pos) { spawnBurst(hitSmokePool, smokeFrame_, pos); }

// At most a cap of bursts a frame: past it a full pool would only take back bursts of this same
// frame, which nobody has seen yet, to show as many elsewhere.
void PoolManager::spawnBurst(Pool* pool, BurstFrame& frame, glm::vec3 pos) {
    if (pool == nullptr) return;
    const std::int64_t now = Engine::current()->clock().frameCount;
    if (frame.frame != now) frame = {now, 0};
    if (pool->capacity() > 0 && frame.spawned >= pool->capacity()) return;
    ++frame.spawned;
    pool->spawn(pos);
}

void PoolManager::dumpGlobal(nlohmann::json& root) const {
    nlohmann::json pools = nlohmann::json::object();
    for (const Pool* pool : {pool_coinText, diamondPool, pool_FX_singleNote, pool_FX_singleDiamond, hitSparkPool, hitSmokePool})
        if (pool)
            pools[pool->name()] = {{"spawned", pool->spawnedCount()},
                                   {"available", pool->availableCount()},
                                   {"capacity", pool->capacity()}};
    root["PoolManager"] = {{"pools", pools}, {"noteTargetPos", {noteTargetPos.x, noteTargetPos.y}}};
}
