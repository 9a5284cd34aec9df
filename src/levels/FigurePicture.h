#pragma once
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/Component.h"

namespace platform {
class Material;
class Mesh;
class Transform;
} // namespace platform

// The finished picture of a level's figure: the pieces as they were built, untouched by play.
// While the level is played it is plain data on the hidden picture object; the pieces' objects
// are made only when the cleared level shows the picture.
class FigurePicture : public platform::Component {
public:
    struct Piece {
        std::string name;
        glm::vec3 position{0.0f};
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
        glm::vec3 scale{1.0f};
        std::shared_ptr<const platform::Mesh> mesh;
        std::shared_ptr<platform::Material> material;
        glm::vec4 color{1.0f};
    };

    // The drawn children of `figure`, as they are now.
    void record(const platform::Transform& figure);
    // Makes the recorded pieces children of this object, once.
    void build();
    std::size_t pieceCount() const { return pieces_.size(); }

private:
    std::vector<Piece> pieces_;
    bool built_ = false;
};
