#pragma once
#include <algorithm>
#include <cstddef>
#include <unordered_map>
#include <vector>

namespace platform {

// The enabled instances of a component type, in the order they were enabled. Components add
// themselves in onEnable and leave in onDisable, which also runs when they are destroyed, so the
// renderer never walks every object of a scene to find what it draws. Leaving costs O(1): the
// place is emptied and the list closes up the next time it is read, so a level that goes costs
// one pass, not one per object. The index's nodes are kept for the next add, so enabling and
// disabling pooled objects allocates nothing.
template <class T>
class Registry {
public:
    static void add(T* item) {
        State& s = state();
        // Nothing may read the list for a long while (a headless run draws nothing): the holes
        // are closed here too, before they would make the list grow, so it never outgrows what
        // is enabled.
        if (s.holes > 0 && (s.holes > s.items.size() / 2 || s.items.size() == s.items.capacity())) close(s);
        if (s.spare.empty() || s.index.contains(item)) {
            s.index[item] = s.items.size();
        } else {
            auto node = std::move(s.spare.back());
            s.spare.pop_back();
            node.key() = item;
            node.mapped() = s.items.size();
            s.index.insert(std::move(node));
        }
        s.items.push_back(item);
    }
    static void remove(T* item) {
        State& s = state();
        auto it = s.index.find(item);
        if (it == s.index.end()) return;
        s.items[it->second] = nullptr;
        s.spare.push_back(s.index.extract(it));
        ++s.holes;
    }
    static const std::vector<T*>& all() {
        State& s = state();
        if (s.holes > 0) close(s);
        return s.items;
    }

private:
    struct State {
        std::vector<T*> items;
        std::unordered_map<const T*, std::size_t> index;
        std::vector<typename std::unordered_map<const T*, std::size_t>::node_type> spare;
        std::size_t holes = 0;
    };
    static void close(State& s) {
        std::erase(s.items, nullptr);
        for (std::size_t i = 0; i < s.items.size(); ++i) s.index[s.items[i]] = i;
        s.holes = 0;
    }
    static State& state() {
        static State s;
        return s;
    }
};

} // namespace platform
