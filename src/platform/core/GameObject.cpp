#include "core/GameObject.h"

#include "core/Engine.h"
#include "core/Scene.h"

namespace platform {

GameObject::GameObject(Scene& scene, std::string name) : name_(std::move(name)), scene_(&scene) {
    transform_.reset(new Transform());
    transform_->gameObject_ = this;
}

GameObject::~GameObject() {
    // Components go before the transform they may still read in their destructors.
    components_.clear();
    transform_->detach();
}

void GameObject::setLayer(int layer) {
    const int clamped = layer < 0 ? 0 : (layer > 31 ? 31 : layer);
    if (clamped == layer_) return;
    layer_ = clamped;
    transform_->touch(); // a physics body on the object needs the new layer
}

std::string GameObject::path() const {
    std::string p = name_;
    for (const Transform* t = transform_->parent(); t != nullptr; t = t->parent()) p = t->gameObject().name() + "/" + p;
    return p;
}

void GameObject::refreshActiveInHierarchy() {
    const Transform* parent = transform_->parent();
    activeInHierarchy_ = activeSelf_ && (parent == nullptr || parent->gameObject().activeInHierarchy_);
    for (Transform* child : transform_->children()) child->gameObject().refreshActiveInHierarchy();
}

void GameObject::setActive(bool active) {
    if (activeSelf_ == active) return;
    bool was = activeInHierarchy_;
    activeSelf_ = active;
    refreshActiveInHierarchy();
    if (was == activeInHierarchy_ || !woken_) return;
    if (active) {
        scene_->engine().onActivated(*this);
    } else {
        scene_->engine().onDeactivated(*this);
    }
}

Component* GameObject::attach(std::unique_ptr<Component> component) {
    component->gameObject_ = this;
    component->serial_ = ++Component::serials_;
    components_.push_back(std::move(component));
    Component* c = components_.back().get();
    // Added to a live object: it wakes at once, like the rest of the object did.
    if (woken_ && activeInHierarchy()) scene_->engine().deliverEnable(*c);
    return c;
}

} // namespace platform
