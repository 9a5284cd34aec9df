/*
 * Keeps the entries sorted by key and finds them by binary search. A removal only nulls an entry,
 * because erasing it would shift the others under a pass in progress. These holes are counted in
 * holes_ and squeezed out once no pass is running.
 */
#include "core/HookList.h"

#include <algorithm>

namespace platform {

std::size_t HookList::find(Key key) const {
    auto it = std::lower_bound(entries_.begin(), entries_.end(), key, [](const Entry& e, Key k) { return e.key < k; });
    return static_cast<std::size_t>(it - entries_.begin());
}

void HookList::add(Component& component, Key key) {
    // Components are mostly enabled in creation order: the common case appends.
    const std::size_t at = entries_.empty() || entries_.back().key < key ? entries_.size() : find(key);
    // A hole keeps its key, so re-adding that key fills the old place and no key occurs twice.
    if (at < entries_.size() && entries_[at].key == key) {
        if (entries_[at].component == nullptr) --holes_;
        entries_[at].component = &component;
        return;
    }
    entries_.insert(entries_.begin() + static_cast<std::ptrdiff_t>(at), Entry{key, &component});
    if (running_ && at <= cursor_) ++cursor_; // before the running one: its turn has passed
}

void HookList::remove(Key key) {
    const std::size_t at = find(key);
    if (at == entries_.size() || entries_[at].key != key || entries_[at].component == nullptr) return;
    entries_[at].component = nullptr;
    ++holes_;
    // With 5 entries, the third hole triggers this (3 > 2), which spreads the cost of erasing over
    // many removals.
    if (!running_ && holes_ > entries_.size() / 2) compact();
}

void HookList::removeRunning(const Component& component, Key key) {
    if (!running_ || cursor_ >= entries_.size() || entries_[cursor_].component != &component) {
        remove(key);
        return;
    }
    entries_[cursor_].component = nullptr;
    ++holes_;
}

void HookList::compact() {
    if (holes_ == 0) return;
    std::erase_if(entries_, [](const Entry& e) { return e.component == nullptr; });
    holes_ = 0;
}

} // namespace platform
