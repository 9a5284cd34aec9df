#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "core/Component.h"

namespace platform {

// Hears the first change of a transform after each clearChanged: whoever mirrors a few transforms
// of many (the physics) visits only those that changed.
class TransformWatcher {
public:
    virtual void transformChanged() = 0;

protected:
    ~TransformWatcher() = default;
};

// Position, rotation and scale in a hierarchy. World values are derived from the chain of parents.
class Transform final : public Component {
public:
    glm::vec3 localPosition() const { return localPosition_; }
    glm::quat localRotation() const { return localRotation_; }
    glm::vec3 localScale() const { return localScale_; }
    void setLocalPosition(const glm::vec3& p);
    void setLocalRotation(const glm::quat& q);
    void setLocalScale(const glm::vec3& s);
    glm::vec3 localEulerAngles() const;
    void setLocalEulerAngles(const glm::vec3& degrees);

    glm::vec3 position() const;
    glm::quat rotation() const;
    // World scale as the product of the local scales (rotations between them are ignored).
    glm::vec3 lossyScale() const;
    void setPosition(const glm::vec3& p);
    void setRotation(const glm::quat& q);
    glm::vec3 eulerAngles() const;
    void setEulerAngles(const glm::vec3& degrees);
    void setPositionAndRotation(const glm::vec3& p, const glm::quat& q);

    glm::vec3 forward() const;
    glm::vec3 up() const;
    glm::vec3 right() const;
    void lookAt(const glm::vec3& target, const glm::vec3& worldUp = {0, 1, 0});
    void translate(const glm::vec3& delta) { setPosition(position() + delta); }

    glm::mat4 localMatrix() const;
    const glm::mat4& localToWorldMatrix() const;
    const glm::mat4& worldToLocalMatrix() const;
    glm::vec3 transformPoint(const glm::vec3& p) const;
    glm::vec3 inverseTransformPoint(const glm::vec3& p) const;
    glm::vec3 transformDirection(const glm::vec3& d) const;

    Transform* parent() const { return parent_; }
    // Moves this transform under `parent` (null: to the root of its scene). With
    // `worldPositionStays` the world pose is kept, otherwise the local one.
    void setParent(Transform* parent, bool worldPositionStays = true);
    // Room for `count` children, for a holder whose children come and go during play.
    void reserveChildren(std::size_t count) { children_.reserve(count); }
    std::size_t childCount() const { return children_.size(); }
    Transform* child(std::size_t i) const { return children_.at(i); }
    const std::vector<Transform*>& children() const { return children_; }
    Transform* find(std::string_view childName) const; // a direct child, or a path "A/B"
    Transform* root();
    bool isChildOf(const Transform& other) const;
    int siblingIndex() const;
    void setSiblingIndex(int index);

    // Set whenever this transform or one of its parents changes; whoever mirrors it clears it.
    bool hasChanged() const { return hasChanged_; }
    void clearChanged() { hasChanged_ = false; }
    // One watcher at most; null stops it.
    void setWatcher(TransformWatcher* watcher) { watcher_ = watcher; }

private:
    friend class GameObject;
    friend class Engine;
    // How much of the kept world values a change leaves out of date.
    enum class Stale : std::uint8_t { None, Position, All };
    // A move of this transform alone leaves its world rotation and scale as they were; whatever
    // moves with it (its children) is stale through and through.
    void markChanged(Stale self = Stale::All);
    // Changed without a move (the object's layer): the watcher hears it as a change.
    void touch();
    // onTransformParentChanged to every component of this subtree.
    void notifyParentChanged();
    void detach();
    // The world values are derived once after a change of this transform or a parent, and kept:
    // after a move alone only the matrix's last column, the same numbers as the whole product.
    void refreshWorld() const;

    struct World {
        glm::mat4 matrix{1.0f};
        glm::mat4 inverse{1.0f};
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
        glm::vec3 scale{1.0f};
        glm::vec3 position{0.0f}; // under a parent, while positionKnown_: read by several a frame
    };

    glm::vec3 localPosition_{0.0f};
    glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale_{1.0f};
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    bool hasChanged_ = true;
    TransformWatcher* watcher_ = nullptr;
    mutable World world_;
    mutable Stale stale_ = Stale::All;
    mutable bool inverseDirty_ = true;
    mutable bool positionKnown_ = false;
};

} // namespace platform
