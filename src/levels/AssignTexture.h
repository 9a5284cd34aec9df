#pragma once
#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform {
class ChangeCounter;
class Material;
class MeshRenderer;
class PaintableTexture;
class Texture;
} // namespace platform

// Binds a painting level's texture to everything that uses it: the surface's renderer and
// material, the paintable texture that brushes paint on, and the change counter, which counts the
// texture's own pixels (as its mask) that no longer look like it (as its reference).
class AssignTexture : public platform::Component {
public:
    // Scene data.
    std::shared_ptr<platform::Texture> texture;
    platform::Ref<platform::ChangeCounter> changeCounter;
    std::shared_ptr<platform::Material> levelMat;
    platform::Ref<platform::PaintableTexture> paintableTexture;
    platform::Ref<platform::MeshRenderer> meshRenderer;

    void doAssignTexture();
};
