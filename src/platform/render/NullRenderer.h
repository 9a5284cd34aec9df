#pragma once
#include "render/DebugLines.h"
#include "render/Renderer.h"

namespace platform {

// The renderer of headless runs: draws nothing. Layout and pointer hits do not depend on it.
class NullRenderer final : public Renderer {
public:
    void render() override { DebugLines::clear(); }
    RenderStats stats() const override { return {}; }
};

} // namespace platform
