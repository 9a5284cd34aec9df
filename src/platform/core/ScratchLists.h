#pragma once
#include <cstddef>
#include <deque>
#include <vector>

namespace platform {

// Lists lent out for the length of one pass, and kept for the next one, so that work which needs a
// temporary list every frame (a subtree to walk, callbacks to copy before calling them) allocates
// nothing once the lists have grown. Passes may nest (an onEnable that activates more objects):
// each lease takes the next free list and hands it back emptied when it ends.
template <class T> class ScratchLists {
public:
    ScratchLists() = default;
    // With `lists` lists of `capacity` each made now: for work whose first pass may come at any
    // frame (a particle system's first stop), which then allocates nothing either.
    ScratchLists(std::size_t lists, std::size_t capacity) : lists_(lists) {
        for (std::vector<T>& list : lists_) list.reserve(capacity);
    }

    class Lease {
    public:
        explicit Lease(ScratchLists& owner) : owner_(owner), list_(owner.acquire()) {}
        ~Lease() {
            list_.clear();
            --owner_.used_;
        }
        Lease(const Lease&) = delete;
        Lease& operator=(const Lease&) = delete;
        std::vector<T>& operator*() { return list_; }
        std::vector<T>* operator->() { return &list_; }

    private:
        ScratchLists& owner_;
        std::vector<T>& list_;
    };

    Lease take() { return Lease(*this); }

private:
    std::vector<T>& acquire() {
        if (used_ == lists_.size()) lists_.emplace_back(); // a deque keeps the lent lists in place
        return lists_[used_++];
    }

    std::deque<std::vector<T>> lists_;
    std::size_t used_ = 0;
};

} // namespace platform
