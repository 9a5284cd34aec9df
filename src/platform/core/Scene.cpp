/*
 * Stores a scene's objects in creation order and lets them be taken out or handed over cheaply.
 * Each object remembers its index here, so release finds it without a search and leaves a null in
 * its place. Code that walks the list calls compact first, because the loops dereference each
 * pointer unchecked.
 */
#include "core/Scene.h"

#include <algorithm>

#include "core/GameObject.h"
#include "core/Transform.h"

namespace platform {

Scene::Scene(Engine& engine, std::string name, int buildIndex)
    : engine_(engine), name_(std::move(name)), buildIndex_(buildIndex) {}

Scene::~Scene() = default;

// Expects the object to be the last in objects_, since its index is taken from the size.
void Scene::stamp(GameObject& object) {
    // Shared by all scenes, so order numbers never repeat between them; an adopted object gets a
    // new one and sorts after those already stamped.
    static std::uint64_t orders = 0;
    object.order_ = ++orders;
    object.sceneIndex_ = objects_.size() - 1;
    if (!object.woken()) unwoken_.emplace_back(&object);
}

GameObject& Scene::createObject(std::string name, Transform* parent) {
    objects_.push_back(std::make_unique<GameObject>(*this, std::move(name)));
    GameObject& object = *objects_.back();
    stamp(object);
    if (parent != nullptr) object.transform().setParent(parent, false);
    return object;
}

std::vector<GameObject*> Scene::rootObjects() const {
    compact();
    std::vector<GameObject*> roots;
    for (const auto& o : objects_)
        if (o->transform().parent() == nullptr) roots.push_back(o.get());
    return roots;
}

GameObject* Scene::find(std::string_view pathOrName) const {
    compact();
    if (pathOrName.find('/') != std::string_view::npos) {
        for (const auto& o : objects_)
            if (o->path() == pathOrName) return o.get();
        return nullptr;
    }
    GameObject* found = nullptr;
    for (const auto& o : objects_) {
        if (o->name() != pathOrName) continue;
        if (found != nullptr) return nullptr; // ambiguous: a path is needed
        found = o.get();
    }
    return found;
}

std::unique_ptr<GameObject> Scene::release(GameObject& object) {
    const std::size_t i = object.sceneIndex_;
    // Guards against an object that is not held here, whose index may be out of range or belong to
    // another.
    if (i >= objects_.size() || objects_[i].get() != &object) return nullptr;
    ++holes_;
    return std::move(objects_[i]);
}

void Scene::adopt(std::unique_ptr<GameObject> object) {
    compact();
    object->scene_ = this;
    objects_.push_back(std::move(object));
    stamp(*objects_.back());
}

void Scene::compact() const {
    if (holes_ == 0) return;
    std::erase_if(objects_, [](const std::unique_ptr<GameObject>& o) { return o == nullptr; });
    // Erasing shifted the later objects down, and release depends on these indices being exact.
    for (std::size_t i = 0; i < objects_.size(); ++i) objects_[i]->sceneIndex_ = i;
    holes_ = 0;
}

} // namespace platform
