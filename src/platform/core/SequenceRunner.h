#pragma once
#include <cstdint>
#include <vector>

#include "core/Ref.h"
#include "core/Sequence.h"

namespace platform {

class Component;

// Holds the running sequences with the component that owns each, and resumes those whose wait
// is over. A sequence whose owner is gone or inactive is stopped and its frame freed.
class SequenceRunner {
public:
    SequenceRunner() = default;
    ~SequenceRunner();
    SequenceRunner(const SequenceRunner&) = delete;
    SequenceRunner& operator=(const SequenceRunner&) = delete;

    std::uint64_t start(Component& owner, Sequence sequence);
    void stop(std::uint64_t id);
    void stopAll(const Component& owner);
    void resumeReady(double now, std::int64_t frame);
    void clear();
    std::size_t runningCount() const;
    bool isRunning(std::uint64_t id) const;

private:
    struct Entry {
        std::uint64_t id;
        Ref<Component> owner;
        Sequence::Handle handle;
    };
    bool step(Entry& e);    // resumes once; false when the sequence has finished
    bool release(Entry& e); // frees a suspended sequence's frame
    std::vector<Entry> entries_;
    std::uint64_t nextId_ = 1;
    std::uint64_t executing_ = 0; // the sequence running right now, if any
    bool cancelExecuting_ = false;
};

} // namespace platform
