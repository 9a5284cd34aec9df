#pragma once

namespace platform {

// What the last frame cost the GPU in work handed to it.
struct RenderStats {
    int drawCalls = 0;
    long long triangles = 0; // submitted, before culling
};

// Draws the live scenes' cameras, renderers, particles and canvases into the screen.
class Renderer {
public:
    virtual ~Renderer() = default;
    virtual void render() = 0;
    // The figures of the last render.
    virtual RenderStats stats() const = 0;
};

} // namespace platform
