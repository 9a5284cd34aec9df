#pragma once
#include <algorithm>
#include <vector>

namespace platform {

// The enabled instances of a component type, in the order they were enabled. Components add
// themselves in onEnable and leave in onDisable, which also runs when they are destroyed, so the
// renderer never walks every object of a scene to find what it draws.
template <class T>
class Registry {
public:
    static void add(T* item) { items().push_back(item); }
    static void remove(T* item) {
        auto& v = items();
        auto it = std::find(v.begin(), v.end(), item);
        if (it != v.end()) v.erase(it);
    }
    static const std::vector<T*>& all() { return items(); }

private:
    static std::vector<T*>& items() {
        static std::vector<T*> v;
        return v;
    }
};

} // namespace platform
