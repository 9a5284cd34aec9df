#include <gtest/gtest.h>

#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/gl/ShadowCasters.h"

using platform::ShadowCaster;
using platform::ShadowCasters;

namespace {

const int kMesh = 0;
const glm::vec3 kSun = glm::normalize(glm::vec3(0.3f, -1.0f, 0.2f));

// Two pieces side by side; the test moves or scales the first.
struct Scene {
    int keys[2];
    glm::mat4 models[2] = {glm::scale(glm::translate(glm::mat4(1.0f), {0, 0.25f, 0}), glm::vec3(0.5f)),
                           glm::scale(glm::translate(glm::mat4(1.0f), {0.5f, 0.25f, 0}), glm::vec3(0.5f))};
    std::vector<ShadowCaster> casters() const {
        std::vector<ShadowCaster> out;
        for (int i = 0; i < 2; ++i) out.push_back({&keys[i], &kMesh, models[i], glm::vec3(models[i][3]) - 0.25f, glm::vec3(models[i][3]) + 0.25f});
        return out;
    }
};

// Frames until the casters rest, with the redraws they asked for.
int settle(ShadowCasters& shadows, const Scene& scene) {
    int redraws = 0;
    for (int i = 0; i <= ShadowCasters::kRestFrames; ++i) redraws += shadows.update(scene.casters(), kSun) ? 1 : 0;
    return redraws;
}

void setScale(Scene& scene, float scale) {
    scene.models[0] = glm::scale(glm::translate(glm::mat4(1.0f), {0, 0.25f, 0}), glm::vec3(scale));
}

TEST(ShadowCastersTest, ASquashInPlaceKeepsTheRestingShadowOfTheShapeItRestedIn) {
    ShadowCasters shadows;
    Scene scene;
    EXPECT_GE(settle(shadows, scene), 1);
    ASSERT_TRUE(shadows.resting(0));
    const glm::mat4 rest = scene.models[0];
    // a hit: down and back up over a few frames
    for (float scale : {0.45f, 0.4f, 0.35f, 0.4f, 0.45f, 0.5f}) {
        setScale(scene, scale);
        EXPECT_FALSE(shadows.update(scene.casters(), kSun)) << "squashed to " << scale;
        EXPECT_TRUE(shadows.resting(0));
        EXPECT_EQ(shadows.restModel(0), rest);
        EXPECT_FALSE(shadows.anyMoving());
    }
    EXPECT_EQ(settle(shadows, scene), 0);
}

TEST(ShadowCastersTest, ACasterThatStaysAtANewScaleRestsThereAndOneThatMovesRestsAgainOnlyLater) {
    ShadowCasters shadows;
    Scene scene;
    settle(shadows, scene);
    setScale(scene, 0.3f);
    EXPECT_EQ(settle(shadows, scene), 1) << "one redraw once it has stayed small";
    EXPECT_EQ(shadows.restModel(0), scene.models[0]);

    scene.models[0] = glm::translate(scene.models[0], {0, -0.5f, 0}); // falls
    EXPECT_TRUE(shadows.update(scene.casters(), kSun)) << "the resting set lost it";
    EXPECT_FALSE(shadows.resting(0));
    EXPECT_TRUE(shadows.resting(1));
    EXPECT_TRUE(shadows.anyMoving());
    // having moved once, it waits twice as long before it rests again where it came to a stop
    EXPECT_EQ(settle(shadows, scene), 0);
    EXPECT_FALSE(shadows.resting(0));
    EXPECT_EQ(settle(shadows, scene), 1);
    EXPECT_TRUE(shadows.resting(0));
}

} // namespace
