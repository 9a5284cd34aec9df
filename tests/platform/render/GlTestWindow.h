#pragma once
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <glm/glm.hpp>

#include "platform/app/SdlBackend.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"

namespace platform::testing {

// An engine with a real window on SDL's offscreen driver. Tests that need GL skip themselves,
// saying why, when no GLES 3 context can be made here.
class GlTestWindow : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        Input::reset();
        std::string error;
        if (!backend.open(engine, WindowOptions{}, error)) GTEST_SKIP() << "no GLES 3 context on the offscreen driver: " << error;
        engine.addSystem(&backend);
    }
    void TearDown() override { engine.removeSystem(&backend); }

    // Runs one frame and reads what it drew.
    void frame() {
        engine.tick(1.0f / 60.0f);
        ASSERT_TRUE(backend.readFrame(rgba, width, height));
    }
    // The colour at screen point (x, y), counted from the bottom-left like every screen point.
    glm::ivec3 pixel(int x, int y) const {
        const std::size_t i = (static_cast<std::size_t>(height - 1 - y) * width + x) * 4;
        return {rgba[i], rgba[i + 1], rgba[i + 2]};
    }

    Engine engine{1};
    SdlBackend backend;
    std::vector<std::uint8_t> rgba;
    int width = 0;
    int height = 0;
};

// Colours compared within a few steps of 255, for filtering and rounding.
inline ::testing::AssertionResult near(glm::ivec3 actual, glm::ivec3 expected, int tolerance = 6) {
    const glm::ivec3 d = glm::abs(actual - expected);
    if (d.x <= tolerance && d.y <= tolerance && d.z <= tolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") is not near ("
                                         << expected.x << ", " << expected.y << ", " << expected.z << ")";
}

} // namespace platform::testing
