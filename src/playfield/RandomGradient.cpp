#include "playfield/RandomGradient.h"

#include "platform/core/Log.h"
#include "platform/core/Random.h"

using namespace platform;

void RandomGradient::getGradient() {
    if (randomColor) colorNumber = Random::range(0, static_cast<int>(colorList.size()));
    randomGradient();
}

void RandomGradient::getGradient(std::int32_t cn) {
    colorNumber = cn;
    randomGradient();
}

void RandomGradient::randomGradient() {
    if (colorNumber < 0 || static_cast<std::size_t>(colorNumber) >= colorList.size()) {
        // A fault of the scene data: the pieces keep the gradient they have rather than read
        // past the list.
        Log::error("RandomGradient on ", gameObject().path(), ": colour ", colorNumber, " is not in its list of ",
                   colorList.size());
        return;
    }
    colorKey = {{glm::vec3(colorList[static_cast<std::size_t>(colorNumber)]), 0.0f}, {glm::vec3(startColor), 1.0f}};
    alphaKey = {{1.0f, 0.0f}, {1.0f, 1.0f}};
    gradient = std::make_shared<Gradient>(colorKey, alphaKey);
}
