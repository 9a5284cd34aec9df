#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "render/Renderer.h"

namespace platform {

// The OpenGL ES 3.0 renderer. Per frame: the sun's shadow map, then each enabled camera by depth
// (clear, instanced meshes, then sprites, particles and world-space canvases back to front), then
// the screen-space canvases over everything. Needs a current GLES 3 context from init on.
class GlRenderer final : public Renderer {
public:
    GlRenderer();
    ~GlRenderer() override;

    bool init(std::string& error);
    // Frees the GL objects; call while the context still exists.
    void release();

    void render() override;
    RenderStats stats() const override;
    // Waits until everything drawn so far is on the screen (for measuring frames).
    void finish() const;
    // The current framebuffer as RGBA rows from the top, alpha forced opaque.
    bool readPixels(std::vector<std::uint8_t>& rgba, int& width, int& height) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace platform
