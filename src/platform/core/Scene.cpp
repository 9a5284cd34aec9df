#include "core/Scene.h"

#include <algorithm>

#include "core/GameObject.h"

namespace platform {

Scene::Scene(Engine& engine, std::string name, int buildIndex)
    : engine_(engine), name_(std::move(name)), buildIndex_(buildIndex) {}

Scene::~Scene() = default;

GameObject& Scene::createObject(std::string name, Transform* parent) {
    objects_.push_back(std::make_unique<GameObject>(*this, std::move(name)));
    GameObject& object = *objects_.back();
    hasUnwoken_ = true;
    if (parent != nullptr) object.transform().setParent(parent, false);
    return object;
}

std::vector<GameObject*> Scene::rootObjects() const {
    std::vector<GameObject*> roots;
    for (const auto& o : objects_)
        if (o->transform().parent() == nullptr) roots.push_back(o.get());
    return roots;
}

GameObject* Scene::find(std::string_view pathOrName) const {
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
    auto it = std::find_if(objects_.begin(), objects_.end(), [&](const auto& o) { return o.get() == &object; });
    if (it == objects_.end()) return nullptr;
    std::unique_ptr<GameObject> owned = std::move(*it);
    objects_.erase(it);
    return owned;
}

void Scene::adopt(std::unique_ptr<GameObject> object) {
    object->scene_ = this;
    hasUnwoken_ = hasUnwoken_ || !object->woken();
    objects_.push_back(std::move(object));
}

} // namespace platform
