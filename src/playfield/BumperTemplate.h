#pragma once
#include <glm/glm.hpp>

namespace platform {
class GameObject;
}

// Turns a named, placed bumper object into a working bumper: an upright cylinder body of
// `radius` on the field, the Bumper component, its hit sound, and these children:
//
//   Base                 a wider, flat ring on the floor that stays put
//   Mount                turned -90° about x, so that its local z is the world's up axis
//     Mesh  (meshT)      the popping cylinder, turned back upright; a hit moves its local z
//       Cap              its lighter top, so the pop reads from the camera above
//   Confetti             inactive until the level is complete (doConfettiAnim)
//
// The pop therefore runs along the mesh's local z as the bumper's fields describe it, and that z
// is up: from above the bumper jumps towards the camera and settles back.
//
// The bumper object keeps unit scale (the sizes live on its parts) and stands with its origin
// half a unit above the floor, as the level builds it; its body is two units high so that balls
// of every size meet it.
class BumperTemplate {
public:
    static constexpr float bodyHeight = 2.0f;
    static constexpr float meshHeight = 1.0f;
    static constexpr float restZ = 0.0f; // the mesh stands on the floor
    static constexpr float popZ = 0.5f;  // half its height up at the top of a pop

    static void build(platform::GameObject& bumper, float radius, glm::vec4 color);
};
