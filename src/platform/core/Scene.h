#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/Ref.h"

namespace platform {

class Engine;
class GameObject;
class Transform;

// Owns its objects. Objects are kept in creation order, which is also the order of their callbacks.
class Scene {
public:
    Scene(Engine& engine, std::string name, int buildIndex);
    ~Scene();

    const std::string& name() const { return name_; }
    int buildIndex() const { return buildIndex_; }
    Engine& engine() const { return engine_; }

    // A new object under `parent` (null: a root). It is woken by Engine::wake or, at the latest,
    // at the start of the next frame.
    GameObject& createObject(std::string name, Transform* parent = nullptr);
    std::vector<GameObject*> rootObjects() const;
    std::size_t objectCount() const {
        compact();
        return objects_.size();
    }
    GameObject& objectAt(std::size_t i) const { return *objects_[i]; }
    // An object by its path "Root/Child/Leaf", or by a name no other object of the scene has.
    GameObject* find(std::string_view pathOrName) const;

private:
    friend class Engine;
    // Leaves a hole, closed by the next compact(), so that taking many objects out costs one pass.
    std::unique_ptr<GameObject> release(GameObject& object);
    void adopt(std::unique_ptr<GameObject> object);
    void compact() const;
    void stamp(GameObject& object);

    Engine& engine_;
    std::string name_;
    int buildIndex_;
    mutable std::vector<std::unique_ptr<GameObject>> objects_;
    mutable std::size_t holes_ = 0;
    std::vector<Ref<GameObject>> unwoken_; // created or adopted since the engine last looked
};

} // namespace platform
