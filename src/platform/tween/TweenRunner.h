#pragma once
#include <concepts>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "core/HandleMap.h"
#include "core/Ref.h"
#include "core/ScratchLists.h"
#include "tween/Easing.h"
#include "tween/TweenHandle.h"

namespace platform {

class Engine;
class Transform;

// How a rotation tween travels to its end.
enum class RotateMode {
    // Each Euler angle goes from the start's angles (0..360, as Transform::eulerAngles reads them)
    // to the given ones, so (0, 0, -360) from rest is one whole clockwise turn about z.
    Euler,
    // The shortest way between the two orientations.
    Fast,
};

// Anything with a colour whose alpha can be faded (images, labels, sprites).
template <class G>
concept Tintable = std::derived_from<G, Object> && requires(G& g, const glm::vec4& c) {
    { g.color() } -> std::convertible_to<glm::vec4>;
    g.setColor(c);
};

// Advances every tween of the engine once per frame (after sequences, before lateUpdate), in
// scaled time unless a tween asks for unscaled time.
//
// A tween is bound to the object it animates (a Transform, a component, a GameObject) and dies
// silently, without completion, once that object is destroyed. Its start value is read when it
// actually starts, after its delay. A tween of duration 0 completes on its first advance; tweens
// created while the runner advances first step on the next advance. Callbacks may create, kill
// and complete tweens (their own included).
class TweenRunner {
public:
    explicit TweenRunner(Engine& engine);
    ~TweenRunner();
    TweenRunner(const TweenRunner&) = delete;
    TweenRunner& operator=(const TweenRunner&) = delete;

    // The motion a tween plays: start() reads the start value, apply() sets the value at an
    // eased fraction (exactly 0 at the start and 1 at the end; in between it may leave 0..1).
    class Motion {
    public:
        virtual ~Motion() = default;
        virtual void start(bool relative) = 0;
        virtual void apply(float fraction) = 0;
    };

    // --- transforms: positions (world and local), whole or one axis
    TweenHandle move(Transform& t, glm::vec3 to, float duration);
    TweenHandle moveX(Transform& t, float to, float duration);
    TweenHandle moveY(Transform& t, float to, float duration);
    TweenHandle moveZ(Transform& t, float to, float duration);
    TweenHandle moveLocal(Transform& t, glm::vec3 to, float duration);
    TweenHandle moveLocalX(Transform& t, float to, float duration);
    TweenHandle moveLocalY(Transform& t, float to, float duration);
    TweenHandle moveLocalZ(Transform& t, float to, float duration);

    // --- local scale
    TweenHandle scale(Transform& t, glm::vec3 to, float duration);
    TweenHandle scale(Transform& t, float to, float duration); // the same on every axis
    TweenHandle scaleX(Transform& t, float to, float duration);
    TweenHandle scaleY(Transform& t, float to, float duration);
    TweenHandle scaleZ(Transform& t, float to, float duration);

    // --- rotation to Euler angles in degrees (world or local). With setRelative the angles are
    // added to the start's (for Fast: turned about the object's own axes).
    TweenHandle rotate(Transform& t, glm::vec3 eulerDegrees, float duration, RotateMode mode = RotateMode::Euler);
    TweenHandle rotateLocal(Transform& t, glm::vec3 eulerDegrees, float duration, RotateMode mode = RotateMode::Euler);

    // --- punches: the local value swings away from its start by up to `punch` and settles back.
    // `vibrato` is the number of swings per second (at least one swing in all); each swing is
    // weaker than the one before, and every other one goes the opposite way scaled by
    // `elasticity` (0: never past the start, 1: as far as the other side). Ends exactly at the
    // start value. Rotation punches are in Euler degrees about the object's own axes.
    TweenHandle punchPosition(Transform& t, glm::vec3 punch, float duration, int vibrato = 10, float elasticity = 1.0f);
    TweenHandle punchScale(Transform& t, glm::vec3 punch, float duration, int vibrato = 10, float elasticity = 1.0f);
    TweenHandle punchRotation(Transform& t, glm::vec3 punch, float duration, int vibrato = 10, float elasticity = 1.0f);

    // --- shakes: the local value jumps between random offsets of up to `strength` per axis
    // (a float strength applies to every axis), `vibrato` times per second (at least twice).
    // Each shake heads roughly opposite to the one before, off by up to `randomness` degrees
    // (0..180); with `fadeOut` the shakes shrink to nothing. Draws come from the engine's random
    // generator when the shake starts. Ends exactly at the start value. Rotation shakes are in
    // Euler degrees about the object's own axes.
    TweenHandle shakePosition(Transform& t, float duration, glm::vec3 strength, int vibrato = 10, float randomness = 90.0f, bool fadeOut = true);
    TweenHandle shakePosition(Transform& t, float duration, float strength = 1.0f, int vibrato = 10, float randomness = 90.0f, bool fadeOut = true);
    TweenHandle shakeRotation(Transform& t, float duration, glm::vec3 strength, int vibrato = 10, float randomness = 90.0f, bool fadeOut = true);
    TweenHandle shakeRotation(Transform& t, float duration, float strength = 90.0f, int vibrato = 10, float randomness = 90.0f, bool fadeOut = true);
    TweenHandle shakeScale(Transform& t, float duration, glm::vec3 strength, int vibrato = 10, float randomness = 90.0f, bool fadeOut = true);

    // --- jumps: travels to `to` while hopping `numJumps` times (at least one) in arcs `power`
    // high along y (world y, or the parent's y for jumpLocal). Ends exactly at `to`.
    TweenHandle jump(Transform& t, glm::vec3 to, float power, int numJumps, float duration);
    TweenHandle jumpLocal(Transform& t, glm::vec3 to, float power, int numJumps, float duration);

    // --- any property behind a getter and a setter, bound to `owner` (which must be alive)
    TweenHandle floatTo(Ref<Object> owner, std::function<float()> get, std::function<void(float)> set, float to, float duration);
    TweenHandle vectorTo(Ref<Object> owner, std::function<glm::vec3()> get, std::function<void(glm::vec3)> set, glm::vec3 to, float duration);
    TweenHandle colorTo(Ref<Object> owner, std::function<glm::vec4()> get, std::function<void(glm::vec4)> set, glm::vec4 to, float duration);
    // An alpha (or any float) to `to`: the same as floatTo, named for what it does.
    TweenHandle fade(Ref<Object> owner, std::function<float()> get, std::function<void(float)> set, float to, float duration) {
        return floatTo(std::move(owner), std::move(get), std::move(set), to, duration);
    }
    // The alpha of a graphic's colour, or its whole colour.
    template <Tintable G> TweenHandle fade(G* graphic, float to, float duration);
    template <Tintable G> TweenHandle color(G* graphic, glm::vec4 to, float duration);

    // --- values from -> to handed to `onValue` at every step. `owner` may be null: the tween then
    // lives until it ends or is killed; otherwise it dies with its owner.
    TweenHandle value(Ref<Object> owner, float from, float to, float duration, std::function<void(float)> onValue);
    TweenHandle value(Ref<Object> owner, glm::vec3 from, glm::vec3 to, float duration, std::function<void(glm::vec3)> onValue);
    TweenHandle value(Ref<Object> owner, glm::vec4 from, glm::vec4 to, float duration, std::function<void(glm::vec4)> onValue);

    // --- a call after `seconds` on the tweens' clock: a tween with no value whose completion is
    // the call. With an owner it dies with it; without one it lives until it fires or is killed.
    TweenHandle delayedCall(Ref<Object> owner, float seconds, std::function<void()> call);
    TweenHandle delayedCall(float seconds, std::function<void()> call);

    // --- a custom motion. A null `target` leaves the tween unbound.
    TweenHandle play(Ref<Object> target, std::unique_ptr<Motion> motion, float duration);

    // --- control
    // Kills every tween; with `complete` each jumps to its end and runs its completion first.
    // Tweens created by those completions are left running. Returns how many were killed
    // (tweens whose object is already gone are dropped without counting).
    int killAll(bool complete = false);
    // The same for the tweens bound to exactly `target` (not those of its children or components).
    int killTweensOf(Ref<Object> target, bool complete = false);
    bool isTweening(Ref<Object> target) const;
    int activeCount() const;

    // Called by the Engine.
    void advance(float scaledDt, float unscaledDt);
    // Drops every tween without running any callback.
    void clear();

private:
    friend class TweenHandle;
    struct Tween;

    static TweenRunner* bySerial(std::uint32_t serial);
    static Tween* tweenOf(const TweenHandle& handle);
    // The live tween `id` in room `slot`, or null once it is over.
    Tween* find(std::uint32_t slot, std::uint64_t id) const;
    // A tween from the spare ones (made in blocks when they run out), appended with the next id.
    Tween& fresh(Ref<Object> target, float duration);
    void grow();
    // A tween whose motion `M` is built in the tween's own room: no allocation once warm.
    template <class M, class... Args> TweenHandle emplace(Ref<Object> target, float duration, Args&&... args);
    bool live(const Tween& tween) const;
    void step(Tween& tween, float dt);
    void begin(Tween& tween);
    void show(Tween& tween, float progress);
    void finish(Tween& tween);
    void retire(Tween& tween);
    void kill(Tween& tween, bool complete);
    // Kills the tweens of `batch` (in its order) that are still alive when their turn comes.
    int killBatch(const std::vector<Tween*>& batch, bool complete);
    // A bound tween is listed under its target while it is alive, in creation order.
    void link(Tween& tween);
    void unlink(Tween& tween);
    // Closes up the list over the dead tweens. Kills only mark: the list is swept once an advance,
    // or sooner once half of it is dead, so a kill costs the same however many tweens run.
    void sweep();
    void sweepIfCrowded();

    struct Chain {
        Tween* first = nullptr;
        Tween* last = nullptr;
    };

    Engine& engine_;
    std::uint32_t serial_;
    std::vector<Tween*> tweens_; // in creation (id) order, which is also step order; dead ones until swept
    std::vector<Tween*> spare_;  // swept tweens, reused by the next ones
    std::vector<std::unique_ptr<Tween[]>> blocks_; // the room of every tween, in blocks
    std::vector<Tween*> slots_;  // every tween's room by slot number, for handles
    HandleMap<Chain> byTarget_;  // the live bound tweens of each target
    std::size_t made_ = 0;
    std::size_t dead_ = 0; // dead tweens still in `tweens_`
    ScratchLists<Tween*> killLists_;
    std::uint64_t nextId_ = 1;
    int busy_ = 0; // > 0 while stepping or completing: dead tweens are swept afterwards
};

template <Tintable G> TweenHandle TweenRunner::fade(G* graphic, float to, float duration) {
    if (graphic == nullptr) return {};
    return floatTo(
        Ref<Object>(graphic), [graphic] { return glm::vec4(graphic->color()).w; },
        [graphic](float a) {
            glm::vec4 c = graphic->color();
            c.w = a;
            graphic->setColor(c);
        },
        to, duration);
}

template <Tintable G> TweenHandle TweenRunner::color(G* graphic, glm::vec4 to, float duration) {
    if (graphic == nullptr) return {};
    return colorTo(
        Ref<Object>(graphic), [graphic] { return glm::vec4(graphic->color()); },
        [graphic](glm::vec4 c) { graphic->setColor(c); }, to, duration);
}

} // namespace platform
