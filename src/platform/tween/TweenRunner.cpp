/*
 * Runs a pool of tweens, each joining a motion, which turns an eased fraction into writes on a
 * transform or calls to a function, with its timing, loops and callbacks. A creation call takes a
 * spare record, gives it its motion and returns a handle made of runner serial, slot and id. Later
 * advances use up the delay, let the motion read its start values and apply progress until the
 * last loop ends. Ending has two phases: a tween is marked dead and unlinked from its target, and
 * a sweep resets its record for reuse once `busy_` is zero, so callbacks may create and kill
 * tweens mid-step.
 */
#include "tween/TweenRunner.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/Engine.h"
#include "core/Random.h"
#include "core/Transform.h"
#include "math/Rotation.h"

namespace platform {

// One pooled tween record. Its address stays fixed for the runner's life, because the slot table,
// the live list and the neighbours of the same target all point at it.
struct TweenRunner::Tween {
    // Room for the engine's own motions, so that a tween reused from the spare ones allocates
    // nothing; custom motions come in their own allocation.
    static constexpr std::size_t kMotionRoom = 160;

    Tween() = default;
    // A copy would be wrong: `motion` may point into this record's own `motionRoom`, and other
    // lists hold this address.
    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;
    ~Tween() { dropMotion(); }

    // Constructs the motion in place. A motion type that outgrows the room or needs stricter
    // alignment fails to compile here, so adding fields to one may mean raising `kMotionRoom`.
    template <class M, class... Args> void buildMotion(Args&&... args) {
        static_assert(sizeof(M) <= kMotionRoom && alignof(M) <= alignof(std::max_align_t));
        dropMotion();
        motion = new (motionRoom) M(std::forward<Args>(args)...);
    }
    void adoptMotion(std::unique_ptr<Motion> custom) {
        dropMotion();
        owned = std::move(custom);
        motion = owned.get();
    }
    void dropMotion() {
        // A motion built in `motionRoom` has no owner, so its destructor is called by hand. A
        // custom one equals `owned.get()` and is destroyed by the `owned.reset()` below;
        // destroying it here too would do so twice.
        if (motion != nullptr && motion != owned.get()) motion->~Motion();
        motion = nullptr;
        owned.reset();
    }
    // Back to a new tween's state, letting go of everything the last use held. Its slot stays; the
    // id of no tween marks the room as free for handles.
    void reset() {
        // The neighbour links are not touched here: a bound tween was already taken out of its
        // chain by `retire`, which also nulls them.
        dropMotion();
        id = 0;
        target = Ref<Object>();
        bound = false;
        duration = delay = elapsed = 0.0f;
        loops = 1;
        loopsDone = 0;
        loopType = LoopType::Restart;
        ease = Ease::OutQuad;
        unscaled = relative = started = false;
        alive = true;
        onUpdate = nullptr;
        onComplete = nullptr;
        runningUpdate = nullptr;
    }

    std::uint64_t id = 0;
    std::uint32_t slot = 0;
    Ref<Object> target;
    Tween* previousOfTarget = nullptr; // the neighbours among the live tweens of the same target
    Tween* nextOfTarget = nullptr;
    bool bound = false; // dies with `target`
    Motion* motion = nullptr;
    std::unique_ptr<Motion> owned; // a custom motion
    alignas(std::max_align_t) unsigned char motionRoom[kMotionRoom];
    float duration = 0.0f;
    float delay = 0.0f;   // left before the start
    float elapsed = 0.0f; // into the current loop
    int loops = 1;        // -1: endless
    // Counts finished loops; its parity tells a yoyo tween which way it is playing.
    std::int64_t loopsDone = 0;
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::OutQuad;
    bool unscaled = false;
    bool relative = false;
    bool started = false;
    bool alive = true;
    Callback onUpdate;
    Callback onComplete;
    Callback* runningUpdate = nullptr; // onUpdate while it runs, out of its place
};

namespace {
constexpr float pi = std::numbers::pi_v<float>;

// Written so that 0 gives exactly `a` and 1 exactly `b`.
template <class V> V blend(const V& a, const V& b, float s) { return a * (1.0f - s) + b * s; }

// Every runner made, by serial (0 is no runner); a gone runner leaves null in its place.
std::vector<TweenRunner*>& runners() {
    // Entries are only added or nulled, never removed, so a serial stays the index of one runner
    // for the whole run of the program.
    static std::vector<TweenRunner*> all{nullptr};
    return all;
}

// Animates through a getter and a setter. The start value is read in `start`, after the delay, so
// the tween begins from wherever the property is by then. With a start of 2 and a `to` of 3, a
// relative tween ends at 5 and shows 3.5 at a fraction of 0.5.
template <class V> class PropertyMotion final : public TweenRunner::Motion {
public:
    PropertyMotion(std::function<V()> get, std::function<void(V)> set, V to)
        : get_(std::move(get)), set_(std::move(set)), to_(to) {}
    void start(bool relative) override {
        from_ = get_();
        end_ = relative ? from_ + to_ : to_;
    }
    void apply(float s) override { set_(blend(from_, end_, s)); }

private:
    std::function<V()> get_;
    std::function<void(V)> set_;
    V to_, from_{}, end_{};
};

// Both ends are given up front, so `start` has nothing to read and the relative flag has no
// effect. An empty `onValue` is accepted and the tween then only passes time.
template <class V> class ValueMotion final : public TweenRunner::Motion {
public:
    ValueMotion(V from, V to, std::function<void(V)> onValue) : from_(from), to_(to), onValue_(std::move(onValue)) {}
    void start(bool) override {}
    void apply(float s) override {
        if (onValue_) onValue_(blend(from_, to_, s));
    }

private:
    V from_, to_;
    std::function<void(V)> onValue_;
};

// A vector of a transform read and set through its own members (no std::function between): the
// moves and scales a hit or a card makes by the hundred.
template <glm::vec3 (Transform::*Get)() const, void (Transform::*Set)(const glm::vec3&)>
class TransformVector final : public TweenRunner::Motion {
public:
    // Holds a plain reference to the transform. That works because the transform is also passed as
    // the tween's target, and the runner checks the target before it steps or completes the tween.
    TransformVector(Transform& t, glm::vec3 to) : t_(t), to_(to) {}
    void start(bool relative) override {
        from_ = (t_.*Get)();
        end_ = relative ? from_ + to_ : to_;
    }
    void apply(float s) override { (t_.*Set)(blend(from_, end_, s)); }

private:
    Transform& t_;
    glm::vec3 to_, from_{0.0f}, end_{0.0f};
};
using WorldPosition = TransformVector<&Transform::position, &Transform::setPosition>;
using LocalPosition = TransformVector<&Transform::localPosition, &Transform::setLocalPosition>;
using LocalScale = TransformVector<&Transform::localScale, &Transform::setLocalScale>;

// Blends the three angles as numbers, so turns beyond half a circle are kept: going from 0 to 360
// about one axis passes through 180 at the midpoint.
class EulerRotation final : public TweenRunner::Motion {
public:
    EulerRotation(Transform& t, bool local, glm::vec3 to) : t_(t), local_(local), to_(to) {}
    void start(bool relative) override {
        from_ = local_ ? t_.localEulerAngles() : t_.eulerAngles();
        end_ = relative ? from_ + to_ : to_;
    }
    void apply(float s) override {
        glm::quat q = Rotation::euler(blend(from_, end_, s));
        if (local_) {
            t_.setLocalRotation(q);
        } else {
            t_.setRotation(q);
        }
    }

private:
    Transform& t_;
    bool local_;
    glm::vec3 to_, from_{0.0f}, end_{0.0f};
};

// Turns along the shorter arc between two orientations. A goal of 270 degrees from 0 is therefore
// reached by turning 90 the other way, and a goal of 360 shows no motion.
class FastRotation final : public TweenRunner::Motion {
public:
    FastRotation(Transform& t, bool local, glm::vec3 to) : t_(t), local_(local), to_(to) {}
    void start(bool relative) override {
        from_ = local_ ? t_.localRotation() : t_.rotation();
        // The offset is multiplied on the right, so a relative turn is about the axes of the start
        // rotation rather than those of the parent or world.
        end_ = relative ? from_ * Rotation::euler(to_) : Rotation::euler(to_);
    }
    void apply(float s) override {
        // The ends bypass the interpolation so that they are hit exactly. In between, normalizing
        // removes any drift in length, also when an overshooting ease passes a fraction outside
        // 0..1.
        glm::quat q = s == 0.0f ? from_ : s == 1.0f ? end_ : glm::normalize(glm::slerp(from_, end_, s));
        if (local_) {
            t_.setLocalRotation(q);
        } else {
            t_.setRotation(q);
        }
    }

private:
    Transform& t_;
    bool local_;
    glm::vec3 to_;
    glm::quat from_{1, 0, 0, 0}, end_{1, 0, 0, 0};
};

// Punches and shakes act on one of these local values of a transform.
enum class Channel { Position, Rotation, Scale };

// Each offset is added to the value captured at the start, not to the current one, so offsets
// don't pile up from frame to frame. Anything else that writes the same local value meanwhile is
// overwritten by the next step.
class LocalOffset {
public:
    LocalOffset(Transform& t, Channel channel) : t_(t), channel_(channel) {}
    void capture() {
        position_ = t_.localPosition();
        rotation_ = t_.localRotation();
        scale_ = t_.localScale();
    }
    // The captured value moved by `offset` (Euler degrees for rotations); a zero offset restores
    // the captured value exactly.
    void set(const glm::vec3& offset) {
        bool rest = offset == glm::vec3(0.0f);
        switch (channel_) {
        case Channel::Position:
            t_.setLocalPosition(rest ? position_ : position_ + offset);
            break;
        case Channel::Rotation:
            t_.setLocalRotation(rest ? rotation_ : rotation_ * Rotation::euler(offset));
            break;
        case Channel::Scale:
            t_.setLocalScale(rest ? scale_ : scale_ + offset);
            break;
        }
    }

private:
    Transform& t_;
    Channel channel_;
    glm::vec3 position_{0.0f}, scale_{1.0f};
    glm::quat rotation_{1, 0, 0, 0};
};

// Turns a rate into a count: 8 per second over 0.3 seconds is 2.4, so 2. A short duration falls
// back to `atLeast`, which also keeps the count from being a zero divisor later. The cap comes
// before the cast because converting a float too large for an int is undefined.
int swingCount(float perSecond, float duration, int atLeast) {
    float n = std::round(perSecond * std::max(duration, 0.0f));
    return std::max(atLeast, n > 1e6f ? 1000000 : static_cast<int>(n));
}

// Swings around the captured value and comes back to it. It ignores the relative flag, since the
// punch is an offset already.
class Punch final : public TweenRunner::Motion {
public:
    Punch(Transform& t, Channel channel, glm::vec3 punch, int swings, float elasticity)
        : value_(t, channel), punch_(punch), swings_(swings), elasticity_(std::clamp(elasticity, 0.0f, 1.0f)) {}
    void start(bool) override { value_.capture(); }
    void apply(float s) override { value_.set(punch_ * swing(s)); }

private:
    // Swing k of n rises and falls as a half sine with a height of (n - k) / n, every other one
    // to the opposite side scaled by the elasticity.
    float swing(float s) const {
        // Fractions at or outside the ends mean rest, so an ease that overshoots adds no swing of
        // its own. Inside, with 4 swings and an elasticity of 0.5, s = 0.375 gives x = 1.5 and k =
        // 1: height 0.75, side -0.5 and a sine of 1, so -0.375 of the punch.
        if (!(s > 0.0f) || s >= 1.0f) return 0.0f;
        float x = s * static_cast<float>(swings_);
        // Rounding can bring x up to `swings_` for an s just below 1; the limit keeps k on the
        // last swing, where the height is still above zero.
        int k = std::min(static_cast<int>(x), swings_ - 1);
        float height = static_cast<float>(swings_ - k) / static_cast<float>(swings_);
        float side = k % 2 == 0 ? 1.0f : -elasticity_;
        return height * side * std::sin(pi * (x - static_cast<float>(k)));
    }

    LocalOffset value_;
    glm::vec3 punch_;
    int swings_;
    float elasticity_;
};

// Follows straight lines between random offsets picked once in `start`. The runner starts a motion
// once per tween, so each loop replays the same path.
class Shake final : public TweenRunner::Motion {
public:
    Shake(Transform& t, Channel channel, glm::vec3 strength, int shakes, float randomness, bool fadeOut, Random& random)
        : value_(t, channel), strength_(strength), shakes_(shakes), randomness_(std::clamp(randomness, 0.0f, 180.0f)),
          fadeOut_(fadeOut), random_(random) {}

    void start(bool) override {
        value_.capture();
        // Rest, `shakes_` offsets, rest again; the path goes through them at even steps.
        points_.assign(1, glm::vec3(0.0f));
        // Each later direction is derived from the one before it, so the offsets swing from side
        // to side instead of clustering by chance.
        glm::vec3 direction = randomDirection();
        for (int k = 0; k < shakes_; ++k) {
            if (k > 0) direction = turnAround(direction);
            // With 5 shakes and fading, the sizes are 1, 0.8, 0.6, 0.4 and 0.2 of the strength.
            float size = fadeOut_ ? static_cast<float>(shakes_ - k) / static_cast<float>(shakes_) : 1.0f;
            points_.push_back(direction * strength_ * size);
        }
        points_.push_back(glm::vec3(0.0f));
    }

    void apply(float s) override {
        s = std::clamp(s, 0.0f, 1.0f);
        // The exact ends go through a zero offset, which puts back the captured value without
        // rounding. The size test covers a path not built yet, where the subtractions below would
        // wrap around.
        if (s == 0.0f || s == 1.0f || points_.size() < 2) {
            value_.set(glm::vec3(0.0f));
            return;
        }
        // Five shakes make 7 points and 6 segments: s = 0.25 gives x = 1.5, halfway from point 1
        // to point 2. The limit on the index keeps `i + 1` inside the list when x rounds up to the
        // last point.
        float x = s * static_cast<float>(points_.size() - 1);
        std::size_t i = std::min(static_cast<std::size_t>(x), points_.size() - 2);
        value_.set(blend(points_[i], points_[i + 1], x - static_cast<float>(i)));
    }

private:
    // Only the axes with a strength take part, so a shake about z alone stays about z.
    glm::vec3 mask() const {
        return {strength_.x != 0.0f ? 1.0f : 0.0f, strength_.y != 0.0f ? 1.0f : 0.0f, strength_.z != 0.0f ? 1.0f : 0.0f};
    }

    glm::vec3 randomDirection() {
        glm::vec3 m = mask();
        // Draws points in a cube and keeps those inside the unit ball, which avoids favouring the
        // cube's corners. Very short vectors are refused too, because dividing by their length
        // would be unstable.
        for (int attempt = 0; attempt < 16; ++attempt) {
            glm::vec3 v(random_.rangeFloat(-1.0f, 1.0f), random_.rangeFloat(-1.0f, 1.0f), random_.rangeFloat(-1.0f, 1.0f));
            v *= m;
            float len2 = glm::dot(v, v);
            if (len2 > 1e-4f && len2 <= 1.0f) return v / std::sqrt(len2);
        }
        // Reached when every draw was refused. The first axis with a strength is used, and with no
        // strength at all the result is a zero vector, which `turnAround` passes on without
        // dividing by its length.
        if (m.x != 0.0f) return {1, 0, 0};
        if (m.y != 0.0f) return {0, 1, 0};
        return {0, 0, m.z};
    }

    // Roughly the opposite of `previous`: off by a random angle of up to the randomness, in a
    // random direction within the shaken axes.
    glm::vec3 turnAround(const glm::vec3& previous) {
        glm::vec3 back = -previous;
        float angle = glm::radians(random_.rangeFloat(-randomness_, randomness_));
        glm::vec3 side = randomDirection();
        // Removes the part of `side` that lies along `back`, leaving a perpendicular to turn
        // towards. When just one axis is shaken nothing remains, so the result is the plain
        // opposite and the shake flips between the two ends.
        side -= glm::dot(side, back) * back;
        float len2 = glm::dot(side, side);
        if (len2 < 1e-6f) return back;
        side /= std::sqrt(len2);
        // `back` and `side` are perpendicular unit vectors here, so this turns `back` by `angle`
        // in their plane. A randomness of 0 gives the exact opposite.
        return glm::normalize(back * std::cos(angle) + side * std::sin(angle));
    }

    LocalOffset value_;
    glm::vec3 strength_;
    int shakes_;
    float randomness_;
    bool fadeOut_;
    Random& random_;
    std::vector<glm::vec3> points_;
};

// Moves in a straight line and adds a row of parabolic hops on the y axis of the chosen space. At
// least one jump is made, whatever count is passed.
class Jump final : public TweenRunner::Motion {
public:
    Jump(Transform& t, bool local, glm::vec3 to, float power, int jumps)
        : t_(t), local_(local), to_(to), power_(power), jumps_(std::max(1, jumps)) {}
    void start(bool relative) override {
        from_ = local_ ? t_.localPosition() : t_.position();
        end_ = relative ? from_ + to_ : to_;
    }
    void apply(float s) override {
        // Clamping means that a Back ease can't carry the jump past its ends.
        s = std::clamp(s, 0.0f, 1.0f);
        glm::vec3 p = end_;
        if (s < 1.0f) {
            p = blend(from_, end_, s);
            float x = s * static_cast<float>(jumps_);
            // The fractional part is the place within the current hop. With a power of 2 and 2
            // jumps, s = 0.25 gives a phase of 0.5 and the full height of 2, while s = 0.5 gives a
            // phase of 0, back on the line.
            float phase = x - std::floor(x);
            p.y += power_ * 4.0f * phase * (1.0f - phase);
        }
        if (local_) {
            t_.setLocalPosition(p);
        } else {
            t_.setPosition(p);
        }
    }

private:
    Transform& t_;
    bool local_;
    glm::vec3 to_;
    float power_;
    int jumps_;
    glm::vec3 from_{0.0f}, end_{0.0f};
};

std::function<float()> axisGetter(Transform& t, bool local, int axis) {
    Transform* p = &t;
    return [p, local, axis] { return (local ? p->localPosition() : p->position())[axis]; };
}

std::function<void(float)> axisSetter(Transform& t, bool local, int axis) {
    Transform* p = &t;
    return [p, local, axis](float v) {
        // Reads the whole position anew and replaces one component, so tweens on the other axes of
        // the same transform can run at the same time without undoing each other.
        glm::vec3 pos = local ? p->localPosition() : p->position();
        pos[axis] = v;
        if (local) {
            p->setLocalPosition(pos);
        } else {
            p->setPosition(pos);
        }
    };
}

std::function<float()> scaleAxisGetter(Transform& t, int axis) {
    Transform* p = &t;
    return [p, axis] { return p->localScale()[axis]; };
}

std::function<void(float)> scaleAxisSetter(Transform& t, int axis) {
    Transform* p = &t;
    return [p, axis](float v) {
        // As with positions, the other two components are taken from the current scale, which lets
        // separate axis tweens overlap.
        glm::vec3 s = p->localScale();
        s[axis] = v;
        p->setLocalScale(s);
    };
}
} // namespace

// ---------------------------------------------------------------------------------------------
// runner

TweenRunner::TweenRunner(Engine& engine) : engine_(engine) {
    // The serial is the index that the push below fills, so the two lines must stay in this order.
    serial_ = static_cast<std::uint32_t>(runners().size());
    runners().push_back(this);
    grow();
}

// The entry is nulled rather than removed: handles that outlive the runner then find nothing, and
// no later runner can take over the serial.
TweenRunner::~TweenRunner() { runners()[serial_] = nullptr; }

TweenRunner* TweenRunner::bySerial(std::uint32_t serial) { return serial < runners().size() ? runners()[serial] : nullptr; }

// Takes a record from the spare ones and enters it as live, but without a motion; the caller adds
// that. New tweens go to the end of the list, so they are stepped in order of creation.
TweenRunner::Tween& TweenRunner::fresh(Ref<Object> target, float duration) {
    if (spare_.empty()) grow();
    Tween* tween = spare_.back();
    spare_.pop_back();
    tween->id = nextId_++;
    // Whether the tween is tied to an object depends on the handle, not on the object still being
    // there. A target that is already gone thus gives a bound tween, which the next advance
    // retires without a step.
    tween->bound = target.handle() != Handle{};
    tween->target = target;
    // A negative duration becomes 0, which makes the tween finish on its first step after the
    // delay.
    tween->duration = std::max(0.0f, duration);
    tweens_.push_back(tween);
    if (tween->bound) link(*tween);
    return *tween;
}

void TweenRunner::link(Tween& tween) {
    // Appending relies on `insert` giving back the chain that a target already has, so that its
    // earlier tweens stay linked.
    Chain& chain = *byTarget_.insert(tween.target.handle());
    tween.previousOfTarget = chain.last;
    tween.nextOfTarget = nullptr;
    (chain.last ? chain.last->nextOfTarget : chain.first) = &tween;
    chain.last = &tween;
}

// Must run once per linked tween, since the chain is used without a null check; `retire` ensures
// this through `alive`. The handle still serves as the key after the object itself is gone.
void TweenRunner::unlink(Tween& tween) {
    const Handle target = tween.target.handle();
    Chain& chain = *byTarget_.find(target);
    (tween.previousOfTarget ? tween.previousOfTarget->nextOfTarget : chain.first) = tween.nextOfTarget;
    (tween.nextOfTarget ? tween.nextOfTarget->previousOfTarget : chain.last) = tween.previousOfTarget;
    tween.previousOfTarget = tween.nextOfTarget = nullptr;
    // Empty chains are erased because `isTweening` takes the presence of an entry to mean that a
    // live tween exists.
    if (chain.first == nullptr) byTarget_.erase(target);
}

// Doubles the tweens there are room for, and the lists with them: a level's busiest moment sets
// the size within a few frames, and frames after it make and drop tweens without allocating.
void TweenRunner::grow() {
    constexpr std::size_t firstBlock = 256; // what a busy shipped level keeps running at once
    // The first two blocks hold 256 tweens each, then the blocks are 512, 1024 and so on, each as
    // large as all before it. Existing blocks are not moved, so references to tweens survive
    // growth caused by a callback.
    const std::size_t count = std::max(firstBlock, made_);
    blocks_.push_back(std::make_unique<Tween[]>(count));
    made_ += count;
    tweens_.reserve(made_);
    spare_.reserve(made_);
    slots_.reserve(made_);
    byTarget_.reserve(made_);
    for (std::size_t i = 0; i < count; ++i) {
        Tween& tween = blocks_.back()[i];
        tween.slot = static_cast<std::uint32_t>(slots_.size());
        slots_.push_back(&tween);
    }
    // Filled backwards because records are taken from the end: the lowest slots of the block are
    // handed out first.
    for (std::size_t i = count; i-- > 0;) spare_.push_back(&blocks_.back()[i]);
}

template <class M, class... Args> TweenHandle TweenRunner::emplace(Ref<Object> target, float duration, Args&&... args) {
    Tween& tween = fresh(target, duration);
    tween.buildMotion<M>(std::forward<Args>(args)...);
    return TweenHandle(serial_, tween.slot, tween.id);
}

// A null motion is allowed and makes a pure timer, which is why each use of `motion` in the runner
// tests it first.
TweenHandle TweenRunner::play(Ref<Object> target, std::unique_ptr<Motion> motion, float duration) {
    Tween& tween = fresh(target, duration);
    if (motion) tween.adoptMotion(std::move(motion));
    return TweenHandle(serial_, tween.slot, tween.id);
}

TweenRunner::Tween* TweenRunner::find(std::uint32_t slot, std::uint64_t id) const {
    // Ids are never reused, and a room that was swept holds none.
    Tween* tween = slot < slots_.size() ? slots_[slot] : nullptr;
    // This only checks the tween itself, not its target. Callers that must know whether the
    // animated object still exists also ask `live`.
    return tween != nullptr && tween->id == id && tween->alive ? tween : nullptr;
}

// A tween whose target was destroyed keeps `alive` set until an advance or a kill comes across it,
// so the two tests can differ in the meantime.
bool TweenRunner::live(const Tween& tween) const { return tween.alive && (!tween.bound || tween.target); }

void TweenRunner::advance(float scaledDt, float unscaledDt) {
    // While this is above zero no sweep runs. A sweep in the middle of the loop would shift the
    // list under the index and reset records that are still in use by a callback.
    ++busy_;
    // Tweens added by callbacks land past `count` and wait for the next advance.
    const std::size_t count = tweens_.size();
    // Walks by index because a callback may add tweens and make the list reallocate.
    for (std::size_t i = 0; i < count; ++i) {
        Tween& tween = *tweens_[i];
        if (!tween.alive) continue;
        if (!live(tween)) {
            retire(tween);
            continue;
        }
        step(tween, tween.unscaled ? unscaledDt : scaledDt);
    }
    --busy_;
    sweep();
}

void TweenRunner::step(Tween& tween, float dt) {
    if (!tween.started) {
        // With 0.010 left and a dt of 0.016 the delay becomes -0.006, so the tween starts now and
        // 0.006 goes into its first loop. Without a delay the whole dt carries over. The delay
        // runs on the same clock as the tween.
        tween.delay -= dt;
        if (tween.delay > 0.0f) return;
        dt = -tween.delay; // what is left of this frame after the delay
        tween.delay = 0.0f;
        begin(tween);
    }
    // Must come before the divisions by the duration below. Such a tween ends at once whatever its
    // loop count, even when it is endless.
    if (!(tween.duration > 0.0f)) {
        finish(tween);
        return;
    }
    tween.elapsed += dt;
    if (tween.elapsed >= tween.duration) {
        // A long frame may cover several loops. With a duration of 0.5 and an elapsed time of 1.3,
        // 2 passes are done and 0.3 remains; if those 2 reach the loop count, the tween finishes
        // instead.
        float passes = std::max(1.0f, std::floor(tween.elapsed / tween.duration));
        if (tween.loops >= 0 && static_cast<float>(tween.loopsDone) + passes >= static_cast<float>(tween.loops)) {
            finish(tween);
            return;
        }
        tween.loopsDone += static_cast<std::int64_t>(passes);
        // The clamp catches rounding in the subtraction, and the next line turns a full duration
        // into 0, so the progress shown after a wrap stays below 1.
        tween.elapsed = std::clamp(tween.elapsed - passes * tween.duration, 0.0f, tween.duration);
        if (tween.elapsed >= tween.duration) tween.elapsed = 0.0f;
    }
    show(tween, tween.elapsed / tween.duration);
    // Applying the motion runs outside code that may kill this tween, and then the update callback
    // must not run again for it.
    if (tween.alive && tween.onUpdate) {
        // Moved out and back rather than copied (a copy may allocate); the callback may replace it,
        // and a completion it causes still runs it for the final step.
        Callback call = std::move(tween.onUpdate);
        tween.runningUpdate = &call;
        call();
        tween.runningUpdate = nullptr;
        // Put back only if the callback set no replacement. The record can't have been reset
        // meanwhile, because `busy_` is raised during the advance.
        if (!tween.onUpdate) tween.onUpdate = std::move(call);
    }
}

void TweenRunner::begin(Tween& tween) {
    // Set before the motion starts; from here on `setDelay` and `setRelative` are ignored. The
    // start values are read this one time, so restarting loops replay from the same values.
    tween.started = true;
    if (tween.motion) tween.motion->start(tween.relative);
}

void TweenRunner::show(Tween& tween, float progress) {
    bool backward = tween.loopType == LoopType::Yoyo && tween.loopsDone % 2 == 1;
    // The progress is flipped before easing, so the way back retraces the same curve: a progress
    // of 0.25 on a returning loop shows what 0.75 showed on the way out.
    if (tween.motion) tween.motion->apply(Easing::evaluate(tween.ease, backward ? 1.0f - progress : progress));
}

void TweenRunner::finish(Tween& tween) {
    // The end of the last loop; an endless tween ends with the loop it is in.
    std::int64_t last = tween.loops >= 0 ? tween.loops - 1 : tween.loopsDone;
    bool backward = tween.loopType == LoopType::Yoyo && last % 2 == 1;
    // Retired before any callback runs, so the handle already reads as inactive and a kill from
    // inside a callback can't finish the tween twice. The record remains usable because the
    // callers hold `busy_` above zero.
    retire(tween);
    if (tween.motion) tween.motion->apply(backward ? 0.0f : 1.0f);
    if (tween.onUpdate) {
        Callback call = std::move(tween.onUpdate);
        // Taken when an update callback completes its own tween: the callback is then held by
        // `step`, and this calls it once more, nested, for the final step. Clearing the pointer
        // first keeps it to one extra call.
        call();
    } else if (Callback* running = std::exchange(tween.runningUpdate, nullptr)) {
        (*running)();
    }
    // Comes last, so the callback sees the end state in place and may start a new tween on the
    // same target.
    if (tween.onComplete) {
        Callback call = std::move(tween.onComplete);
        call();
    }
}

void TweenRunner::retire(Tween& tween) {
    // Makes a second call harmless; otherwise the dead count would be wrong and the chain would be
    // unlinked twice.
    if (!tween.alive) return;
    tween.alive = false;
    ++dead_;
    if (tween.bound) unlink(tween);
}

void TweenRunner::kill(Tween& tween, bool complete) {
    if (!complete) {
        retire(tween);
        return;
    }
    // A tween still in its delay has not read its start values, and relative ends, punches and
    // shakes need them to know where to stop.
    if (!tween.started) begin(tween);
    finish(tween);
}

// Works on a list collected beforehand, as completions may add or kill tweens. Raising `busy_`
// keeps the listed records from being reset and handed out again before their turn.
int TweenRunner::killBatch(const std::vector<Tween*>& batch, bool complete) {
    ++busy_;
    int killed = 0;
    for (Tween* tween : batch) {
        if (!tween->alive) continue; // an earlier completion killed it
        // Tweens whose object is gone are dropped without completing and are not counted in the
        // result.
        if (!live(*tween)) {
            retire(*tween);
            continue;
        }
        ++killed;
        kill(*tween, complete);
    }
    --busy_;
    sweepIfCrowded();
    return killed;
}

int TweenRunner::killAll(bool complete) {
    auto batch = killLists_.take();
    for (Tween* t : tweens_)
        if (t->alive) batch->push_back(t);
    return killBatch(*batch, complete);
}

int TweenRunner::killTweensOf(Ref<Object> target, bool complete) {
    if (!target) return 0;
    const Chain* chain = byTarget_.find(target.handle());
    if (chain == nullptr) return 0;
    auto batch = killLists_.take();
    // The chain is copied out before any kill, because killing unlinks each tween and may erase
    // the chain itself. Tweens made without an owner are in no chain and are not reached from
    // here.
    for (Tween* t = chain->first; t != nullptr; t = t->nextOfTarget) batch->push_back(t);
    return killBatch(*batch, complete);
}

bool TweenRunner::isTweening(Ref<Object> target) const {
    // Only live tweens are listed, under the handle of the very object they animate.
    return target && byTarget_.find(target.handle()) != nullptr;
}

// Goes through the whole list, since tweens with a destroyed target may still be in it and must
// not be counted.
int TweenRunner::activeCount() const {
    return static_cast<int>(std::count_if(tweens_.begin(), tweens_.end(), [&](const auto& t) { return live(*t); }));
}

void TweenRunner::clear() {
    // Ends the tweens where they are, with no final step and no callbacks. Called from inside a
    // callback, the sweep below does nothing and the one at the end of the outer operation does
    // the work.
    for (Tween* t : tweens_) retire(*t);
    sweep();
}

void TweenRunner::sweep() {
    if (busy_ > 0 || dead_ == 0) return;
    // The live ones close up in order; the dead ones let go of what they hold and wait for reuse.
    std::size_t kept = 0;
    for (Tween* t : tweens_) {
        if (t->alive) {
            // Compacts in place: `kept` never passes the read position. A list of A, b, C, d with
            // b and d dead becomes A, C, and the other two records join the spare ones.
            tweens_[kept++] = t;
        } else {
            t->reset();
            spare_.push_back(t);
        }
    }
    tweens_.resize(kept);
    dead_ = 0;
}

void TweenRunner::sweepIfCrowded() {
    // Sweeps when more than half of the list is dead: with 10 listed, 5 dead ones stay and 6
    // trigger it. Many single kills between advances thus don't each pay for a full pass.
    if (dead_ * 2 > tweens_.size()) sweep();
}

// ---------------------------------------------------------------------------------------------
// kinds

TweenHandle TweenRunner::move(Transform& t, glm::vec3 to, float duration) { return emplace<WorldPosition>(&t, duration, t, to); }
// The single-axis moves are ordinary property tweens bound to the transform, so one per axis can
// run together with its own ease and duration.
TweenHandle TweenRunner::moveX(Transform& t, float to, float d) { return floatTo(&t, axisGetter(t, false, 0), axisSetter(t, false, 0), to, d); }
TweenHandle TweenRunner::moveY(Transform& t, float to, float d) { return floatTo(&t, axisGetter(t, false, 1), axisSetter(t, false, 1), to, d); }
TweenHandle TweenRunner::moveZ(Transform& t, float to, float d) { return floatTo(&t, axisGetter(t, false, 2), axisSetter(t, false, 2), to, d); }

TweenHandle TweenRunner::moveLocal(Transform& t, glm::vec3 to, float duration) { return emplace<LocalPosition>(&t, duration, t, to); }
TweenHandle TweenRunner::moveLocalX(Transform& t, float to, float d) { return floatTo(&t, axisGetter(t, true, 0), axisSetter(t, true, 0), to, d); }
TweenHandle TweenRunner::moveLocalY(Transform& t, float to, float d) { return floatTo(&t, axisGetter(t, true, 1), axisSetter(t, true, 1), to, d); }
TweenHandle TweenRunner::moveLocalZ(Transform& t, float to, float d) { return floatTo(&t, axisGetter(t, true, 2), axisSetter(t, true, 2), to, d); }

TweenHandle TweenRunner::scale(Transform& t, glm::vec3 to, float duration) { return emplace<LocalScale>(&t, duration, t, to); }
TweenHandle TweenRunner::scale(Transform& t, float to, float duration) { return scale(t, glm::vec3(to), duration); }
TweenHandle TweenRunner::scaleX(Transform& t, float to, float d) { return floatTo(&t, scaleAxisGetter(t, 0), scaleAxisSetter(t, 0), to, d); }
TweenHandle TweenRunner::scaleY(Transform& t, float to, float d) { return floatTo(&t, scaleAxisGetter(t, 1), scaleAxisSetter(t, 1), to, d); }
TweenHandle TweenRunner::scaleZ(Transform& t, float to, float d) { return floatTo(&t, scaleAxisGetter(t, 2), scaleAxisSetter(t, 2), to, d); }

TweenHandle TweenRunner::rotate(Transform& t, glm::vec3 euler, float duration, RotateMode mode) {
    // The mode picks between the shorter arc and a blend of the angles that keeps full turns.
    if (mode == RotateMode::Fast) return emplace<FastRotation>(&t, duration, t, false, euler);
    return emplace<EulerRotation>(&t, duration, t, false, euler);
}

TweenHandle TweenRunner::rotateLocal(Transform& t, glm::vec3 euler, float duration, RotateMode mode) {
    if (mode == RotateMode::Fast) return emplace<FastRotation>(&t, duration, t, true, euler);
    return emplace<EulerRotation>(&t, duration, t, true, euler);
}

TweenHandle TweenRunner::punchPosition(Transform& t, glm::vec3 punch, float duration, int vibrato, float elasticity) {
    // `vibrato` is a rate per second: 10 over half a second makes 5 swings, and a very short punch
    // still makes one.
    return emplace<Punch>(&t, duration, t, Channel::Position, punch, swingCount(static_cast<float>(vibrato), duration, 1), elasticity);
}
TweenHandle TweenRunner::punchScale(Transform& t, glm::vec3 punch, float duration, int vibrato, float elasticity) {
    return emplace<Punch>(&t, duration, t, Channel::Scale, punch, swingCount(static_cast<float>(vibrato), duration, 1), elasticity);
}
TweenHandle TweenRunner::punchRotation(Transform& t, glm::vec3 punch, float duration, int vibrato, float elasticity) {
    return emplace<Punch>(&t, duration, t, Channel::Rotation, punch, swingCount(static_cast<float>(vibrato), duration, 1), elasticity);
}

TweenHandle TweenRunner::shakePosition(Transform& t, float duration, glm::vec3 strength, int vibrato, float randomness, bool fadeOut) {
    // At least two offsets are used, so that even a short shake goes to both sides before it
    // returns to rest.
    return emplace<Shake>(&t, duration, t, Channel::Position, strength, swingCount(static_cast<float>(vibrato), duration, 2), randomness, fadeOut, engine_.random());
}
TweenHandle TweenRunner::shakePosition(Transform& t, float duration, float strength, int vibrato, float randomness, bool fadeOut) {
    // One number stands for the same strength on all three axes, so none is masked out unless it
    // is 0.
    return shakePosition(t, duration, glm::vec3(strength), vibrato, randomness, fadeOut);
}
TweenHandle TweenRunner::shakeRotation(Transform& t, float duration, glm::vec3 strength, int vibrato, float randomness, bool fadeOut) {
    return emplace<Shake>(&t, duration, t, Channel::Rotation, strength, swingCount(static_cast<float>(vibrato), duration, 2), randomness, fadeOut, engine_.random());
}
TweenHandle TweenRunner::shakeRotation(Transform& t, float duration, float strength, int vibrato, float randomness, bool fadeOut) {
    return shakeRotation(t, duration, glm::vec3(strength), vibrato, randomness, fadeOut);
}
TweenHandle TweenRunner::shakeScale(Transform& t, float duration, glm::vec3 strength, int vibrato, float randomness, bool fadeOut) {
    return emplace<Shake>(&t, duration, t, Channel::Scale, strength, swingCount(static_cast<float>(vibrato), duration, 2), randomness, fadeOut, engine_.random());
}

TweenHandle TweenRunner::jump(Transform& t, glm::vec3 to, float power, int numJumps, float duration) {
    return emplace<Jump>(&t, duration, t, false, to, power, numJumps);
}
TweenHandle TweenRunner::jumpLocal(Transform& t, glm::vec3 to, float power, int numJumps, float duration) {
    return emplace<Jump>(&t, duration, t, true, to, power, numJumps);
}

TweenHandle TweenRunner::floatTo(Ref<Object> owner, std::function<float()> get, std::function<void(float)> set, float to, float duration) {
    // Without both functions nothing is created, and the default handle returned reads as
    // inactive. With an empty `owner` the tween is not tied to any object, so whatever the
    // functions capture must live until it ends.
    if (!get || !set) return {};
    return emplace<PropertyMotion<float>>(owner, duration, std::move(get), std::move(set), to);
}
TweenHandle TweenRunner::vectorTo(Ref<Object> owner, std::function<glm::vec3()> get, std::function<void(glm::vec3)> set, glm::vec3 to, float duration) {
    if (!get || !set) return {};
    return emplace<PropertyMotion<glm::vec3>>(owner, duration, std::move(get), std::move(set), to);
}
TweenHandle TweenRunner::colorTo(Ref<Object> owner, std::function<glm::vec4()> get, std::function<void(glm::vec4)> set, glm::vec4 to, float duration) {
    if (!get || !set) return {};
    return emplace<PropertyMotion<glm::vec4>>(owner, duration, std::move(get), std::move(set), to);
}

TweenHandle TweenRunner::value(Ref<Object> owner, float from, float to, float duration, std::function<void(float)> onValue) {
    return emplace<ValueMotion<float>>(owner, duration, from, to, std::move(onValue));
}
TweenHandle TweenRunner::value(Ref<Object> owner, glm::vec3 from, glm::vec3 to, float duration, std::function<void(glm::vec3)> onValue) {
    return emplace<ValueMotion<glm::vec3>>(owner, duration, from, to, std::move(onValue));
}
TweenHandle TweenRunner::value(Ref<Object> owner, glm::vec4 from, glm::vec4 to, float duration, std::function<void(glm::vec4)> onValue) {
    return emplace<ValueMotion<glm::vec4>>(owner, duration, from, to, std::move(onValue));
}

TweenHandle TweenRunner::delayedCall(Ref<Object> owner, float seconds, std::function<void()> call) {
    // The wait is the duration of a tween with no motion, and the call is its completion callback.
    // Zero seconds therefore means the next advance, not at once, and the call is dropped if the
    // owner is destroyed or the tween is killed without completion.
    TweenHandle h = play(owner, nullptr, seconds);
    return h.setEase(Ease::Linear).onComplete(std::move(call));
}
TweenHandle TweenRunner::delayedCall(float seconds, std::function<void()> call) {
    return delayedCall(Ref<Object>(), seconds, std::move(call));
}

// ---------------------------------------------------------------------------------------------
// handle

TweenRunner* TweenHandle::runner() const { return id_ == 0 ? nullptr : TweenRunner::bySerial(runner_); }

bool TweenHandle::isActive() const {
    TweenRunner* r = runner();
    TweenRunner::Tween* t = r ? r->find(slot_, id_) : nullptr;
    return t != nullptr && r->live(*t);
}

void TweenHandle::kill(bool complete) const {
    TweenRunner* r = runner();
    TweenRunner::Tween* t = r ? r->find(slot_, id_) : nullptr;
    if (t == nullptr) return;
    // Keeps a completion callback that kills further tweens from sweeping this record while
    // `finish` still uses it.
    ++r->busy_;
    if (r->live(*t)) {
        r->kill(*t, complete);
    } else {
        // With the animated object gone there is nothing to put into an end state, so the tween is
        // dropped without callbacks even when completion was asked for.
        r->retire(*t);
    }
    --r->busy_;
    r->sweepIfCrowded();
}

TweenRunner::Tween* TweenRunner::tweenOf(const TweenHandle& handle) {
    TweenRunner* r = handle.runner();
    return r ? r->find(handle.slot_, handle.id_) : nullptr;
}

TweenHandle TweenHandle::setEase(Ease ease) const {
    if (auto* t = TweenRunner::tweenOf(*this)) t->ease = ease;
    return *this;
}

TweenHandle TweenHandle::setDelay(float seconds) const {
    // Ignored once the tween has started, as the delay is read only before that; negative values
    // count as no delay.
    if (auto* t = TweenRunner::tweenOf(*this); t && !t->started) t->delay = std::max(0.0f, seconds);
    return *this;
}

TweenHandle TweenHandle::setLoops(int loops, LoopType type) const {
    if (auto* t = TweenRunner::tweenOf(*this)) {
        t->loops = loops < 0 ? -1 : std::max(1, loops);
        t->loopType = type;
    }
    return *this;
}

TweenHandle TweenHandle::setUnscaled(bool unscaled) const {
    if (auto* t = TweenRunner::tweenOf(*this)) t->unscaled = unscaled;
    return *this;
}

TweenHandle TweenHandle::setRelative(bool relative) const {
    // The motion works out its end value when it starts, so a later change would have no effect
    // and is not stored.
    if (auto* t = TweenRunner::tweenOf(*this); t && !t->started) t->relative = relative;
    return *this;
}

TweenHandle TweenHandle::onComplete(Callback callback) const {
    // A tween holds one completion callback, so a second call replaces the first rather than
    // adding to it.
    if (auto* t = TweenRunner::tweenOf(*this)) t->onComplete = std::move(callback);
    return *this;
}

TweenHandle TweenHandle::onUpdate(Callback callback) const {
    // May be called from inside the running update callback; the new one is then used from the
    // next step on, or for the final step if the tween is completed within that same call.
    if (auto* t = TweenRunner::tweenOf(*this)) t->onUpdate = std::move(callback);
    return *this;
}

} // namespace platform
