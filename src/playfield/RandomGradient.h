#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/GameObject.h"
#include "platform/render/Gradient.h"

// The level gradient: from the level's colour at 0 to a light grey at 1. Pieces show it at their
// remaining health, so the figure starts grey and takes on the colour with every hit. Every build
// makes a new gradient object: pieces that have started keep the one they took.
class RandomGradient : public platform::Component {
public:
    std::shared_ptr<platform::Gradient> gradient = std::make_shared<platform::Gradient>();
    std::vector<platform::GradientColorKey> colorKey; // the keys of the last build
    std::vector<platform::GradientAlphaKey> alphaKey;
    glm::vec4 startColor{0.8113208f, 0.8113208f, 0.8113208f, 1.0f};

    // Scene data.
    std::vector<glm::vec4> colorList;
    bool randomColor = false;
    std::int32_t colorNumber = 0;

    // Picks the colour at random when randomColor is set, then builds.
    void getGradient();
    // Builds with colour `cn` of colorList.
    void getGradient(std::int32_t cn);

protected:
    void awake() override { getGradient(); }

private:
    void randomGradient();
};
