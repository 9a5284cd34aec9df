#include "platform/core/GameObject.h"

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"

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

void GameObject::setLayer(int layer) { layer_ = layer < 0 ? 0 : (layer > 31 ? 31 : layer); }

std::string GameObject::path() const {
    std::string p = name_;
    for (const Transform* t = transform_->parent(); t != nullptr; t = t->parent()) p = t->gameObject().name() + "/" + p;
    return p;
}

bool GameObject::activeInHierarchy() const {
    for (const Transform* t = transform_.get(); t != nullptr; t = t->parent())
        if (!t->gameObject().activeSelf_) return false;
    return true;
}

void GameObject::setActive(bool active) {
    if (activeSelf_ == active) return;
    bool parentActive = transform_->parent() == nullptr || transform_->parent()->gameObject().activeInHierarchy();
    activeSelf_ = active;
    if (!parentActive || !woken_) return;
    if (active) {
        scene_->engine().onActivated(*this);
    } else {
        scene_->engine().onDeactivated(*this);
    }
}

Component* GameObject::attach(std::unique_ptr<Component> component) {
    component->gameObject_ = this;
    components_.push_back(std::move(component));
    Component* c = components_.back().get();
    // Added to a live object: it wakes at once, like the rest of the object did.
    if (woken_ && activeInHierarchy()) scene_->engine().deliverEnable(*c);
    return c;
}

} // namespace platform
