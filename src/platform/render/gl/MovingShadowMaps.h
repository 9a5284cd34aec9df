#pragma once
// Private to the GL renderer: includes GL.
#include <array>
#include <functional>

#include <glm/glm.hpp>

#include "render/gl/ShadowMap.h"

namespace platform {

// The moving casters' shadow map (the balls'), kept twice and drawn into each in turn.
//
// A rasteriser that runs on the CPU (llvmpipe, say) only bins draws on the thread that makes them;
// its worker threads shade a map once it is flushed, and the first camera draw that reads the map
// makes the thread wait for them. Such a renderer reads last frame's map instead, while this
// frame's is shaded beside the cameras' binning: the shadow then trails its ball by a frame, a
// pixel or two at the balls' speed. Last frame's map is only read when it was drawn from the same
// light box and something still moves; otherwise this frame's is read, as a GPU always does.
class MovingShadowMaps {
public:
    explicit MovingShadowMaps(int size);

    // `readLastFrame` for a rasteriser on the CPU.
    bool init(bool readLastFrame);
    void release();
    // Draws this frame's moving casters through `draw` (the map bound and cleared) when there are
    // any, and returns the map the cameras read this frame: 0 when none.
    GLuint update(bool anyMoving, const glm::mat4& lightViewProj, const std::function<void(const ShadowMap&)>& draw);

private:
    struct Slot {
        ShadowMap map;
        bool drawn = false;
        glm::mat4 lightViewProj{1.0f};
    };
    std::array<Slot, 2> slots_;
    std::size_t next_ = 0;
    bool readLastFrame_ = false;
};

} // namespace platform
