#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "economy/BigValue.h"
#include "economy/IRewardEffects.h"
#include "platform/app/Dumpable.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Sequence.h"
#include "platform/render/Rect.h"
#include "platform/tween/TweenHandle.h"

class BallSpawner;
class UI_CoinTextAnim;
namespace platform {
class AudioSource;
class Camera;
class Pool;
class Transform;
} // namespace platform

// The one place that shows rewards and hits: floating amounts and diamonds over the bumpers, notes
// and diamonds flying to their counters, the counters' punch when they arrive, and the spark and
// smoke of hits. Every visual comes from a pool and goes back by itself; the effects only show,
// whoever starts one credits the reward.
//
// The UI effects live under `notesParent` on the screen canvas, whose children's world positions
// are screen pixels: world points are projected through `cam`, and the flights move by pixels.
class PoolManager : public platform::Component, public IRewardEffects, public platform::Dumpable {
public:
    static platform::Ref<PoolManager> Instance;

    // A floating amount younger than coinTextMergeSeconds is open: a hit landing within
    // coinTextMergeReach world units of it adds to it, and while coinTextsOpenAtOnce are open
    // every hit adds to the nearest of them. Forty balls used to heap dozens of texts into an
    // unreadable pile; now about ten sums rise at once (their lives over the window, times the
    // open ones), growing as the hits land, and together they still show every coin paid.
    static constexpr double coinTextMergeSeconds = 0.45;
    static constexpr float coinTextMergeReach = 1.5f;
    static constexpr int coinTextsOpenAtOnce = 3;

    // Scene data. The pools are owned by the engine's pool registry.
    platform::Ref<platform::Camera> cam; // null: the main camera
    platform::Ref<platform::Transform> notesParent;
    platform::Pool* pool_coinText = nullptr;
    platform::Pool* pool_FX_singleNote = nullptr;
    platform::Ref<platform::Transform> noteTargetT;
    platform::Ref<platform::Transform> coinsCollectUIT;
    float FX_manualCollectRadius = 100.0f;
    int FX_manualCollectNotesAmount = 10;
    platform::Pool* hitSparkPool = nullptr;
    platform::Pool* hitSmokePool = nullptr;
    platform::Pool* diamondPool = nullptr;
    platform::Pool* pool_FX_singleDiamond = nullptr;
    platform::Ref<platform::Transform> diamondFXTarget;
    platform::Ref<platform::Transform> diamondCollectUIT;
    platform::Ref<BallSpawner> ballSpawner;
    // The sounds of a dropped diamond and of notes and diamonds reaching their counter.
    platform::Ref<platform::AudioSource> diamondDropSound;
    platform::Ref<platform::AudioSource> noteArriveSound;
    platform::Ref<platform::AudioSource> diamondArriveSound;
    // Where the floating amounts and diamonds stay from their start to the top of their rise, in
    // screen pixels: the play field as the camera shows it, clear of the HUD. None: anywhere.
    std::function<std::optional<platform::Rect>()> floatingArea;

    // Where notes fly: the middle of the coin counter, read again as each note sets off. The canvas
    // is laid out only after the manager starts, and a window can be resized during play.
    glm::vec3 noteTargetPos{0.0f};
    platform::TweenHandle punchCoinsUITween;
    platform::TweenHandle punchDiamondUITween;
    platform::WaitAwaiter wait_1{0.0};

    void spawnCoinText(const BigValue& Value, glm::vec3 TextPos);
    void spawnDiamondFX(glm::vec3 FXPos);
    void FX_spawnSingleNote(glm::vec3 spawnPoint);
    void FX_spawnBudleNotes(glm::vec3 spawnPoint, bool isRectPoint) override;
    void FX_spawnBudleDiamonds(glm::vec3 spawnPoint, bool isRectPoint) override;
    void do_coinPunch();
    void do_diamondPunch();
    void spawnSpark(glm::vec3 pos);
    void spawnSmoke(glm::vec3 pos);

    void dumpGlobal(nlohmann::json& root) const override;

protected:
    void awake() override;
    // Builds every effect the caps allow before play, so a burst of hits never builds one.
    void start() override;

private:
    // The bursts of one pool handed out this frame.
    struct BurstFrame {
        std::int64_t frame = -1;
        int spawned = 0;
    };
    void spawnBurst(platform::Pool* pool, BurstFrame& frame, glm::vec3 pos);
    BurstFrame sparkFrame_, smokeFrame_;

    // What tells a bundle of diamonds from a bundle of notes.
    struct Bundle {
        platform::Pool* pool;
        std::function<glm::vec3()> target; // read when an item's drop ends
        void (PoolManager::*punch)();
    };
    platform::Sequence spawnBudleNote(glm::vec3 spawnPoint, bool isRectPoint);
    platform::Sequence spawnBudleDiamonds(glm::vec3 spawnPoint, bool isRectPoint);
    platform::Sequence spawnBundle(Bundle bundle, glm::vec3 spawnPoint, bool isRectPoint);
    void dropAndJump(platform::GameObject& item, glm::vec3 from, const Bundle& bundle, float rad);
    // A point of the screen canvas a little above and around a world point, for the floating items.
    glm::vec3 floatingPoint(glm::vec3 worldPoint) const;
    glm::vec3 toScreen(glm::vec3 worldPoint) const;
    void punch(platform::TweenHandle& tween, const platform::Ref<platform::Transform>& counter,
               const platform::Ref<platform::AudioSource>& arrival);
    platform::GameObject* spawnUI(platform::Pool* pool, glm::vec3 screenPoint) const;
    // An amount or a diamond floating up from a world point, moved into floatingArea.
    platform::GameObject* spawnFloating(platform::Pool* pool, glm::vec3 worldPoint) const;
    void keepInFloatingArea(platform::GameObject& item) const;
    glm::vec3 readNoteTarget();
    UI_CoinTextAnim* openCoinTextNear(glm::vec3 source, double now);

    // The amounts still taking hits: where their first hit landed and when.
    struct OpenCoinText {
        platform::Ref<UI_CoinTextAnim> text;
        int flight;
        glm::vec3 source;
        double openedAt;
    };
    std::vector<OpenCoinText> openCoinTexts_;
};
