#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "platform/app/Dumpable.h"
#include "platform/core/Component.h"
#include "platform/core/HandleMap.h"
#include "platform/core/Ref.h"

namespace platform {
class GameObject;
class MeshRenderer;
class Pool;
} // namespace platform

// What makes a hit and a break felt on the figure: a hit flashes the piece white for a moment; a
// break throws a handful of voxel chips in the piece's own colour, which tumble, fall and shrink
// away, and sounds the break at a varied pitch. The chips come from a pool with a cap, so a figure
// cleared in one frame reuses the oldest chips instead of building more.
class PieceFx : public platform::Component, public platform::Dumpable {
public:
    static platform::Ref<PieceFx> Instance;
    static constexpr const char* breakSoundS = "break";

    // Scene data.
    platform::Pool* chipPool = nullptr; // its capacity is the cap
    int chipsPerBreak = 6;
    float chipSize = 0.35f;     // of the piece's size
    float chipSpeed = 7.0f;     // units a second, outwards and up
    float chipLife = 0.7f;      // seconds
    float gravity = 22.0f;
    float flashDuration = 0.06f;
    glm::vec4 flashColor{1.0f, 1.0f, 1.0f, 1.0f};

    // `renderer` has just taken its colour for the new health: white over it for a moment.
    void hit(platform::MeshRenderer& renderer);
    void broken(glm::vec3 position, glm::vec4 color, float pieceSize);

    int chipsFlying() const { return static_cast<int>(chips_.size()); }
    void dumpGlobal(nlohmann::json& root) const override;

protected:
    void awake() override;
    // Makes the chips the cap allows before play.
    void start() override;
    void update() override;

private:
    struct Chip {
        platform::Ref<platform::GameObject> object;
        glm::vec3 velocity;
        glm::vec3 spin; // degrees a second
        float size;
        float age;
    };
    struct Flash {
        platform::Ref<platform::MeshRenderer> renderer;
        glm::vec4 color; // to go back to
        float left;
    };
    // Room for the flashes of a busy field, kept from the start.
    static constexpr std::size_t flashesAtOnce = 1024;
    void throwChip(glm::vec3 position, glm::vec4 color, float size);
    void updateChips(float dt);
    void updateFlashes(float dt);

    std::vector<Chip> chips_;
    std::vector<Flash> flashes_;
    platform::HandleMap<std::size_t> flashAt_; // each flashing renderer's place in flashes_
};
