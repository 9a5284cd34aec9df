#pragma once

namespace platform {

// Draws the live scenes' cameras, renderers, particles and canvases into the screen.
class Renderer {
public:
    virtual ~Renderer() = default;
    virtual void render() = 0;
    // Draw calls issued by the last render.
    virtual int drawCalls() const = 0;
};

} // namespace platform
