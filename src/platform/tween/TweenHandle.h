#pragma once
#include <cstdint>

#include "core/Callback.h"
#include "tween/Easing.h"

namespace platform {

class TweenRunner;

// How a looping tween starts its next loop: from the start again, or by playing back.
enum class LoopType { Restart, Yoyo };

// A reference to a tween of a TweenRunner. It stays safe to use once the tween is over (or the
// runner is gone): it then reads as inactive and every call does nothing. The setters return the
// handle, so a tween is configured in one chain:
//   runner.moveLocal(t, to, 0.5f).setEase(Ease::OutBack).setDelay(0.1f).onComplete(...);
// Settings take effect from the next step of the tween; setDelay only matters before it starts.
class TweenHandle {
public:
    TweenHandle() = default;

    // True from creation (including its delay) until it completes or is killed, and false as soon
    // as the object it animates is destroyed.
    bool isActive() const;
    // Stops the tween. With `complete` it first jumps to its end state (the end of its last loop;
    // for an endless tween, the end of the current loop) and runs its completion callback.
    void kill(bool complete = false) const;

    TweenHandle setEase(Ease ease) const;
    TweenHandle setDelay(float seconds) const;
    // `loops` plays in all; -1 loops forever. 0 counts as 1.
    TweenHandle setLoops(int loops, LoopType type = LoopType::Restart) const;
    // Advance on unscaled time (ignores timeScale and pauses of game time).
    TweenHandle setUnscaled(bool unscaled = true) const;
    // The end value is an offset from the start value (for moves, scales, rotations, jumps and
    // property tweens; no effect on punches, shakes and value tweens).
    TweenHandle setRelative(bool relative = true) const;
    // Runs once, after the final step, when the tween ends on its own or is killed with completion.
    TweenHandle onComplete(Callback callback) const;
    // Runs after every step that changed the animated value, the final one included.
    TweenHandle onUpdate(Callback callback) const;

    std::uint64_t id() const { return id_; }
    bool operator==(const TweenHandle&) const = default;

private:
    friend class TweenRunner;
    TweenHandle(std::uint32_t runner, std::uint32_t slot, std::uint64_t id) : runner_(runner), slot_(slot), id_(id) {}
    TweenRunner* runner() const;

    std::uint32_t runner_ = 0; // serial of the runner, looked up so a handle never dangles
    std::uint32_t slot_ = 0;   // where the tween lives in its runner while `id_` is its id
    std::uint64_t id_ = 0;
};

} // namespace platform
