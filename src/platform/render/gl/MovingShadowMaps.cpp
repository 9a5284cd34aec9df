/*
 * Alternates between two shadow maps, drawing this frame's moving casters into one and choosing
 * which of the two the cameras read.
 */
#include "render/gl/MovingShadowMaps.h"

namespace platform {

MovingShadowMaps::MovingShadowMaps(int size) : slots_{Slot{ShadowMap(size)}, Slot{ShadowMap(size)}} {}

bool MovingShadowMaps::init(bool readLastFrame) {
    readLastFrame_ = readLastFrame;
    return slots_[0].map.init() && slots_[1].map.init();
}

void MovingShadowMaps::release() {
    for (Slot& slot : slots_) {
        slot.map.release();
        slot.drawn = false;
    }
}

GLuint MovingShadowMaps::update(bool anyMoving, const glm::mat4& lightViewProj,
                                const std::function<void(const ShadowMap&)>& draw) {
    // The slots swap on every call, even when nothing moves, so the other slot always describes
    // the previous call. One call per frame keeps that the previous frame.
    Slot& now = slots_[next_];
    const Slot& last = slots_[1 - next_];
    next_ = 1 - next_;
    now.drawn = anyMoving;
    now.lightViewProj = lightViewProj;
    if (!anyMoving) return 0;
    now.map.begin();
    draw(now.map);
    now.map.end();
    if (readLastFrame_ && last.drawn && last.lightViewProj == lightViewProj) return last.map.texture();
    return now.map.texture();
}

} // namespace platform
