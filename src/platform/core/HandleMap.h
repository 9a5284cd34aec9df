#pragma once
#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/Object.h"

namespace platform {

// A value per object handle, found in constant time. Finding and removing never allocate; adding
// does only when the map would be more than half full, so room reserved up front keeps frames
// free of allocations. Open addressing with linear probing; a removal shifts the entries after it
// back, so the table never fills with tombstones.
template <class V>
class HandleMap {
public:
    // Room for `count` entries at once; keeps what the map holds.
    void reserve(std::size_t count) {
        const std::size_t wanted = std::bit_ceil(std::max<std::size_t>(16, count * 2));
        if (wanted <= slots_.size()) return;
        std::vector<Slot> old(wanted);
        old.swap(slots_);
        size_ = 0;
        for (const Slot& s : old)
            if (s.used) *insert(s.key) = s.value;
    }

    V* find(Handle key) {
        if (slots_.empty()) return nullptr;
        for (std::size_t i = home(key);; i = next(i)) {
            Slot& s = slots_[i];
            if (!s.used) return nullptr;
            if (s.key == key) return &s.value;
        }
    }
    const V* find(Handle key) const { return const_cast<HandleMap*>(this)->find(key); }

    // The value under `key`, made with V{} when missing.
    V* insert(Handle key) {
        if ((size_ + 1) * 2 > slots_.size()) reserve(size_ + 1);
        for (std::size_t i = home(key);; i = next(i)) {
            Slot& s = slots_[i];
            if (s.used && s.key == key) return &s.value;
            if (s.used) continue;
            s = Slot{key, V{}, true};
            ++size_;
            return &s.value;
        }
    }

    void erase(Handle key) {
        if (slots_.empty()) return;
        std::size_t hole = home(key);
        while (slots_[hole].used && !(slots_[hole].key == key)) hole = next(hole);
        if (!slots_[hole].used) return;
        // Entries after the hole that would no longer be found past it move into it.
        for (std::size_t i = next(hole); slots_[i].used; i = next(i)) {
            const std::size_t want = home(slots_[i].key);
            const bool reachable = hole <= i ? (want <= hole || want > i) : (want <= hole && want > i);
            if (!reachable) continue;
            slots_[hole] = slots_[i];
            hole = i;
        }
        slots_[hole].used = false;
        --size_;
    }

    std::size_t size() const { return size_; }

private:
    struct Slot {
        Handle key;
        V value{};
        bool used = false;
    };
    std::size_t home(Handle key) const {
        const std::uint64_t k = (std::uint64_t{key.generation} << 32 | key.index) * 0x9e3779b97f4a7c15ull;
        return static_cast<std::size_t>(k >> 32) & (slots_.size() - 1);
    }
    std::size_t next(std::size_t i) const { return (i + 1) & (slots_.size() - 1); }

    std::vector<Slot> slots_;
    std::size_t size_ = 0;
};

} // namespace platform
