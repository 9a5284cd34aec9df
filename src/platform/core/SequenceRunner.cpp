#include "core/SequenceRunner.h"

#include <algorithm>
#include <exception>

#include "core/GameObject.h"
#include "core/Engine.h"
#include "core/Log.h"

namespace platform {

void Sequence::promise_type::unhandled_exception() {
    // Game code raises no errors; a sequence that throws anyway ends here instead of the frame.
    try {
        throw;
    } catch (const std::exception& e) {
        Log::error("a timed sequence stopped on an exception: ", e.what());
    } catch (...) {
        Log::error("a timed sequence stopped on an unknown exception");
    }
}

void WaitAwaiter::await_suspend(Sequence::Handle h) const noexcept {
    Clock& clock = Engine::current()->clock();
    h.promise().resumeAt = clock.time + seconds;
    h.promise().resumeFrame = clock.frameCount + 1;
}

SequenceRunner::~SequenceRunner() { clear(); }

std::uint64_t SequenceRunner::start(Component& owner, Sequence sequence) {
    if (!sequence.valid()) return 0;
    owner.hadSequence_ = true;
    Entry e{nextId_++, Ref<Component>(&owner), sequence.release()};
    if (!step(e)) return e.id; // ran to its end without waiting
    entries_.push_back(e);
    return e.id;
}

bool SequenceRunner::step(Entry& e) {
    // A sequence may stop itself (or deactivate its own object) while it runs: its frame can
    // only be freed once it has suspended again.
    std::uint64_t outer = executing_;
    bool outerCancelled = cancelExecuting_;
    executing_ = e.id;
    cancelExecuting_ = false;
    e.handle.resume();
    bool finished = e.handle.done() || cancelExecuting_;
    executing_ = outer;
    cancelExecuting_ = outerCancelled;
    if (!finished) return true;
    e.handle.destroy();
    e.handle = {};
    return false;
}

bool SequenceRunner::release(Entry& e) {
    if (!e.handle) return false;
    if (e.id == executing_) {
        cancelExecuting_ = true;
        return false;
    }
    e.handle.destroy();
    e.handle = {};
    return true;
}

void SequenceRunner::resumeReady(double now, std::int64_t frame) {
    // Sequences started while this runs are appended and not resumed before the next frame.
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count && i < entries_.size(); ++i) {
        Entry& e = entries_[i];
        if (!e.handle) continue;
        Component* owner = e.owner.get();
        if (owner == nullptr || !owner->gameObject().activeInHierarchy()) {
            release(e);
            continue;
        }
        const auto& p = e.handle.promise();
        if (frame < p.resumeFrame || now < p.resumeAt) continue;
        Entry copy = e; // step may append to entries_ and move them
        bool running = step(copy);
        entries_[i].handle = running ? copy.handle : Sequence::Handle{};
    }
    std::erase_if(entries_, [](const Entry& e) { return !e.handle; });
}

void SequenceRunner::stop(std::uint64_t id) {
    if (id == executing_) cancelExecuting_ = true;
    for (Entry& e : entries_)
        if (e.id == id) release(e);
}

void SequenceRunner::stopAll(const Component& owner) {
    for (Entry& e : entries_)
        if (e.owner.handle() == owner.handle()) release(e);
}

void SequenceRunner::clear() {
    for (Entry& e : entries_)
        if (e.handle) e.handle.destroy();
    entries_.clear();
}

std::size_t SequenceRunner::runningCount() const {
    return static_cast<std::size_t>(std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return static_cast<bool>(e.handle); }));
}

bool SequenceRunner::isRunning(std::uint64_t id) const {
    return std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.id == id && e.handle; });
}

} // namespace platform
