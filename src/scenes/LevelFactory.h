#pragma once
#include <string>

#include "levels/LevelTemplate.h"

namespace platform {
class GameObject;
}

// Turns a level template into the objects of a level: one root at the template's pose with the
// field, the figure's pieces and the bumpers under it.
class LevelFactory {
public:
    // Loads, validates and builds the template at `resourcePath`; null (logged, naming the file
    // and the field) when it cannot.
    static platform::GameObject* build(const std::string& resourcePath);
    static platform::GameObject& build(const LevelTemplate& level);
    // Loads and validates without building (used to read every template ahead of play).
    static std::optional<LevelTemplate> load(const std::string& resourcePath, std::string& error);
};
