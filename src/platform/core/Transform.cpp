/*
 * Keeps a tree of poses: local position, rotation and scale are the source, and world values are
 * derived from the parent chain when somebody asks. Setters write the local value and then mark
 * the whole subtree out of date; getters bring the parents up to date first and keep the result
 * until the next mark. World setters convert into the parent's space and go through the local
 * setters. The matrix, its inverse and the position under a parent have separate flags, so each is
 * computed only when read. Reparenting also carries scene membership and activation along.
 */
#include "core/Transform.h"

#include <algorithm>

#include "core/Engine.h"
#include "core/GameObject.h"
#include "core/Scene.h"
#include "math/Rotation.h"

namespace platform {

// The watcher is told only when the flag goes from clear to set, so ten moves between two
// clearChanged calls give one notification. The flag starts out set, so a new transform reports
// nothing until it has been cleared once.
void Transform::touch() {
    if (!hasChanged_ && watcher_ != nullptr) watcher_->transformChanged();
    hasChanged_ = true;
}

// Any code that writes a local field or parent_ directly has to end up here, or readers keep
// getting the old world values.
void Transform::markChanged(Stale self) {
    touch();
    // The larger value wins: a move after a pending rotation must stay All, or the refresh would
    // skip the rotation.
    stale_ = std::max(stale_, self);
    inverseDirty_ = true;
    positionKnown_ = false;
    // The walk goes down the whole subtree because refreshWorld trusts a transform's own stale_
    // and doesn't look at its parents when that is None.
    for (Transform* c : children_) c->markChanged();
}

void Transform::refreshWorld() const {
    if (stale_ == Stale::None) return;
    // The parent's world_ is read directly below, without its accessors, so it has to be current
    // before this point.
    if (parent_ != nullptr) parent_->refreshWorld();
    if (stale_ == Stale::Position) {
        // The last column of parent · local, term by term as the whole product has it.
        const glm::vec4 local(localPosition_, 1.0f);
        if (parent_ != nullptr) {
            const glm::mat4& p = parent_->world_.matrix;
            // With a parent at x = 10 scaled by 2 and a local x of 1, this gives 2 * 1 + 10 = 12.
            world_.matrix[3] = p[0] * local[0] + p[1] * local[1] + p[2] * local[2] + p[3] * local[3];
        } else {
            world_.matrix[3] = local;
        }
    } else if (parent_ != nullptr) {
        world_.matrix = parent_->world_.matrix * localMatrix();
        world_.rotation = parent_->world_.rotation * localRotation_;
        world_.scale = parent_->world_.scale * localScale_;
    } else {
        world_.matrix = localMatrix();
        world_.rotation = localRotation_;
        world_.scale = localScale_;
    }
    stale_ = Stale::None;
}

void Transform::setLocalPosition(const glm::vec3& p) {
    localPosition_ = p;
    markChanged(Stale::Position);
}
void Transform::setLocalRotation(const glm::quat& q) {
    // Normalized here so that rotations multiplied together over many frames don't drift away from
    // unit length and bring scale into the matrix.
    localRotation_ = glm::normalize(q);
    markChanged();
}
void Transform::setLocalScale(const glm::vec3& s) {
    localScale_ = s;
    markChanged();
}
glm::vec3 Transform::localEulerAngles() const { return Rotation::eulerAngles(localRotation_); }
void Transform::setLocalEulerAngles(const glm::vec3& degrees) { setLocalRotation(Rotation::euler(degrees)); }

glm::mat4 Transform::localMatrix() const {
    // Translation · rotation · scale, written out: the rotation's columns scaled, the position as
    // the last column. The same numbers as the two matrix products, for a fraction of the work.
    glm::mat4 m = glm::mat4_cast(localRotation_);
    // Column i is the image of local axis i, so scaling the columns applies the scale before the
    // rotation.
    m[0] *= localScale_.x;
    m[1] *= localScale_.y;
    m[2] *= localScale_.z;
    m[3] = glm::vec4(localPosition_, 1.0f);
    return m;
}

const glm::mat4& Transform::localToWorldMatrix() const {
    refreshWorld();
    return world_.matrix;
}
const glm::mat4& Transform::worldToLocalMatrix() const {
    // Has its own flag because a matrix inverse is costly and many reads need only the forward
    // matrix; localToWorldMatrix refreshes the chain before it is inverted.
    if (inverseDirty_) {
        world_.inverse = glm::inverse(localToWorldMatrix());
        inverseDirty_ = false;
    }
    return world_.inverse;
}

// Needs only the parent's matrix, so reading a position leaves this transform's own matrix stale
// until someone asks for it. A root's local position already is its world position.
glm::vec3 Transform::position() const {
    if (parent_ == nullptr) return localPosition_;
    if (!positionKnown_) {
        world_.position = parent_->transformPoint(localPosition_);
        positionKnown_ = true;
    }
    return world_.position;
}
glm::quat Transform::rotation() const {
    refreshWorld();
    return world_.rotation;
}
glm::vec3 Transform::lossyScale() const {
    refreshWorld();
    return world_.scale;
}

void Transform::setPosition(const glm::vec3& p) {
    setLocalPosition(parent_ ? parent_->inverseTransformPoint(p) : p);
}
void Transform::setRotation(const glm::quat& q) {
    // World rotation is parent * local, so the local one is inverse(parent) * world: under a
    // parent turned by 90 degrees, a world turn of 90 about the same axis becomes a local
    // identity.
    setLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * q : q);
}
void Transform::setPositionAndRotation(const glm::vec3& p, const glm::quat& q) {
    setPosition(p);
    setRotation(q);
}
glm::vec3 Transform::eulerAngles() const { return Rotation::eulerAngles(rotation()); }
void Transform::setEulerAngles(const glm::vec3& degrees) { setRotation(Rotation::euler(degrees)); }

glm::vec3 Transform::forward() const { return rotation() * Rotation::forward; }
glm::vec3 Transform::up() const { return rotation() * Rotation::up; }
glm::vec3 Transform::right() const { return rotation() * Rotation::right; }

void Transform::lookAt(const glm::vec3& target, const glm::vec3& worldUp) {
    glm::vec3 dir = target - position();
    // A target at this very position gives no direction to look in, so the rotation stays as it
    // is.
    if (glm::length(dir) < 1e-6f) return;
    setRotation(Rotation::lookRotation(dir, worldUp));
}

glm::vec3 Transform::transformPoint(const glm::vec3& p) const { return glm::vec3(localToWorldMatrix() * glm::vec4(p, 1.0f)); }
glm::vec3 Transform::inverseTransformPoint(const glm::vec3& p) const { return glm::vec3(worldToLocalMatrix() * glm::vec4(p, 1.0f)); }
// Only the rotation applies: scale and position are left out, so a direction keeps its length.
glm::vec3 Transform::transformDirection(const glm::vec3& d) const { return rotation() * d; }

void Transform::detach() {
    if (parent_ != nullptr) std::erase(parent_->children_, this);
    parent_ = nullptr;
    stale_ = Stale::All;
    inverseDirty_ = true;
    positionKnown_ = false;
    // The children become roots with their local values unchanged, so what was relative to this
    // transform now counts as their world pose.
    for (Transform* c : children_) {
        c->parent_ = nullptr;
        c->markChanged();
    }
    children_.clear();
}

bool Transform::isChildOf(const Transform& other) const {
    for (const Transform* t = this; t != nullptr; t = t->parent_)
        if (t == &other) return true;
    return false;
}

void Transform::setParent(Transform* parent, bool worldPositionStays) {
    // isChildOf also returns true for the transform itself, so this refuses both self-parenting
    // and a cycle, which would make the walks up the parents endless.
    if (parent == parent_ || (parent != nullptr && parent->isChildOf(*this))) return;
    // The activity and the world pose have to be read before the relinking below, since both
    // depend on the old parent.
    bool wasActive = gameObject().activeInHierarchy();
    glm::vec3 p = position();
    glm::quat r = rotation();
    glm::vec3 s = lossyScale();
    if (parent_ != nullptr) std::erase(parent_->children_, this);
    parent_ = parent;
    if (parent_ != nullptr) parent_->children_.push_back(this);
    if (worldPositionStays) {
        localPosition_ = parent_ ? parent_->inverseTransformPoint(p) : p;
        localRotation_ = parent_ ? glm::normalize(glm::inverse(parent_->rotation()) * r) : r;
        glm::vec3 ps = parent_ ? parent_->lossyScale() : glm::vec3(1.0f);
        // Divides the parent's scale out per axis: world 6 under a parent of 2 becomes local 3.
        // Where the parent's scale is 0 the world value is taken over as the local one, avoiding a
        // division by zero.
        localScale_ = glm::vec3(ps.x != 0 ? s.x / ps.x : s.x, ps.y != 0 ? s.y / ps.y : s.y, ps.z != 0 ? s.z / ps.z : s.z);
    }
    markChanged();
    notifyParentChanged();
    GameObject& go = gameObject();
    go.refreshActiveInHierarchy();
    // With a null parent the object stays in its current scene as a root. The move comes before
    // the activation calls below, which look the engine up through the object's scene.
    if (parent_ != nullptr && &parent_->gameObject().scene() != &go.scene())
        go.scene().engine().moveToScene(go, parent_->gameObject().scene());
    bool nowActive = go.activeInHierarchy();
    // Only a change of the effective state is reported, and only for an object that has already
    // woken.
    if (go.woken() && wasActive != nowActive) {
        if (nowActive) {
            go.scene().engine().onActivated(go);
        } else {
            go.scene().engine().onDeactivated(go);
        }
    }
}

void Transform::notifyParentChanged() {
    const auto& components = gameObject().components();
    // This object's components hear of it before those of its children.
    for (std::size_t i = 0; i < components.size(); ++i) components[i]->onTransformParentChanged();
    for (Transform* c : children_) c->notifyParentChanged();
}

Transform* Transform::find(std::string_view path) const {
    std::size_t slash = path.find('/');
    std::string_view head = path.substr(0, slash);
    for (Transform* c : children_) {
        if (c->gameObject().name() != head) continue;
        if (slash == std::string_view::npos) return c;
        // Names may repeat among siblings: for "A/B", if the first "A" has no "B", the search goes
        // on with the next "A".
        if (Transform* deeper = c->find(path.substr(slash + 1))) return deeper;
    }
    return nullptr;
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_ != nullptr) t = t->parent_;
    return t;
}

int Transform::siblingIndex() const {
    if (parent_ == nullptr) return 0;
    auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
    // The search is linear in the number of siblings. A root gives 0, the same as a first child.
    return static_cast<int>(it - parent_->children_.begin());
}

void Transform::setSiblingIndex(int index) {
    if (parent_ == nullptr) return;
    auto& siblings = parent_->children_;
    std::erase(siblings, this);
    // Clamped after the removal, so the largest index is the end of the remaining list: among
    // three siblings, 9 becomes 2. Negative values become 0.
    index = std::clamp(index, 0, static_cast<int>(siblings.size()));
    siblings.insert(siblings.begin() + index, this);
}

} // namespace platform
