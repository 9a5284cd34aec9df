#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "core/Component.h"
#include "core/Transform.h"

namespace platform {

class Scene;

// A scene object: a name, a layer, an active flag, a Transform and its components, which it owns.
class GameObject final : public Object {
public:
    GameObject(Scene& scene, std::string name);
    ~GameObject() override;

    const std::string& name() const override { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    int layer() const { return layer_; }
    void setLayer(int layer);
    Transform& transform() { return *transform_; }
    const Transform& transform() const { return *transform_; }
    Scene& scene() const { return *scene_; }
    // "Root/Child/Leaf" from the scene root down to this object.
    std::string path() const;

    bool activeSelf() const { return activeSelf_; }
    // Kept up to date on every activation and reparenting: every frame asks it of every object.
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void setActive(bool active);
    // Woken objects have had awake/onEnable delivered; an object being built is not woken yet.
    bool woken() const { return woken_; }
    // Creation order within its scene (a move to another scene counts as created there then).
    std::uint64_t order() const { return order_; }

    template <class T, class... Args> T* addComponent(Args&&... args);
    template <class T> T* getComponent() const;
    template <class T> std::vector<T*> getComponents() const;
    template <class T> T* getComponentInChildren(bool includeInactive = false);
    template <class T> std::vector<T*> getComponentsInChildren(bool includeInactive = false);
    // The same into `out` (emptied first), for callers that keep a list from call to call.
    template <class T> void getComponentsInChildren(std::vector<T*>& out, bool includeInactive);
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

private:
    friend class Engine;
    friend class Scene;
    friend class Transform;
    Component* attach(std::unique_ptr<Component> component);
    template <class T> void collectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly);
    // `component` as a T, or null.
    template <class T> static T* as(Component& component);
    void refreshActiveInHierarchy(); // this object and everything under it

    std::string name_;
    Scene* scene_;
    std::size_t sceneIndex_ = 0;  // place in the scene's list
    std::uint64_t order_ = 0;     // callback order: later objects of a scene come later
    std::unique_ptr<Transform> transform_;
    std::vector<std::unique_ptr<Component>> components_;
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool woken_ = false;
};

template <class T, class... Args> T* GameObject::addComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    return static_cast<T*>(attach(std::make_unique<T>(std::forward<Args>(args)...)));
}

template <class T> T* GameObject::as(Component& component) {
    // A final type is matched by its exact type, far cheaper than a cast through the hierarchy.
    if constexpr (std::is_final_v<T>) {
        return typeid(component) == typeid(T) ? static_cast<T*>(&component) : nullptr;
    } else {
        // Whether and where a T sits in an object depends on its class alone: the cast is made
        // once per class and remembered (a small table per thread, a class that collides with
        // another is cast again).
        struct Known {
            const std::type_info* type = nullptr;
            std::ptrdiff_t offset = 0;
            bool is = false;
        };
        thread_local Known known[64];
        const std::type_info& type = typeid(component);
        Known& k = known[(reinterpret_cast<std::uintptr_t>(&type) >> 4) % 64];
        char* const bytes = reinterpret_cast<char*>(&component);
        if (k.type != &type) {
            T* cast = dynamic_cast<T*>(&component);
            k = {&type, cast ? reinterpret_cast<char*>(cast) - bytes : 0, cast != nullptr};
            return cast;
        }
        return k.is ? reinterpret_cast<T*>(bytes + k.offset) : nullptr;
    }
}

template <class T> T* GameObject::getComponent() const {
    if constexpr (std::is_same_v<T, Transform>) return transform_.get();
    for (const auto& c : components_)
        if (T* t = as<T>(*c)) return t;
    return nullptr;
}

template <class T> std::vector<T*> GameObject::getComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_)
        if (T* t = as<T>(*c)) out.push_back(t);
    return out;
}

template <class T> void GameObject::collectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) {
    if (!includeInactive && !activeInHierarchy()) return;
    for (const auto& c : components_) {
        if (T* t = as<T>(*c)) {
            out.push_back(t);
            if (firstOnly) return;
        }
    }
    for (Transform* child : transform_->children()) {
        child->gameObject().collectInChildren(out, includeInactive, firstOnly);
        if (firstOnly && !out.empty()) return;
    }
}

template <class T> T* GameObject::getComponentInChildren(bool includeInactive) {
    std::vector<T*> out;
    collectInChildren(out, includeInactive, true);
    return out.empty() ? nullptr : out.front();
}

template <class T> std::vector<T*> GameObject::getComponentsInChildren(bool includeInactive) {
    std::vector<T*> out;
    collectInChildren(out, includeInactive, false);
    return out;
}

template <class T> void GameObject::getComponentsInChildren(std::vector<T*>& out, bool includeInactive) {
    out.clear();
    collectInChildren(out, includeInactive, false);
}

template <class T> T* Component::getComponent() const { return gameObject_->getComponent<T>(); }

} // namespace platform
