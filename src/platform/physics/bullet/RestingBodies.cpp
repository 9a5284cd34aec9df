#include "physics/bullet/RestingBodies.h"

#include <algorithm>

#include "core/GameObject.h"
#include "physics/bullet/BodyRecord.h"
#include "physics/bullet/BulletMath.h"
#include "physics/bullet/ContactTracker.h"
#include "physics/bullet/Simulation.h"

namespace platform {
namespace {
// Still: slower than this, for this many fixed steps in a row.
constexpr float kRestSpeed = 0.05f;
constexpr int kStepsToRest = 3;
// A support lies below: the contact normal is within 45° of up.
constexpr float kSupportCosine = 0.7f;
// A body that landed hard overlaps its support for a few steps while it is pushed out; it is
// only held once it lies on the support's surface.
constexpr float kMaxOverlap = 0.005f;
// Deeper bodies are held once their overlap stops shrinking: in a tall stack the weight above
// keeps every layer that deep, however long it stands.
constexpr float kSettled = 1e-4f;

void eraseOne(std::vector<BodyRecord*>& list, BodyRecord* item) {
    auto it = std::find(list.begin(), list.end(), item);
    if (it != list.end()) list.erase(it);
}
} // namespace

void RestingBodies::afterStep(const std::vector<BodyRecord*>& moving, btDispatcher& dispatcher, const glm::vec3& up) {
    ready_.clear();
    for (BodyRecord* r : moving) {
        if (!r->canRest) continue;
        bool still = glm::length(toGlm(r->body->getLinearVelocity())) <= kRestSpeed;
        r->stepsAtRest = still ? r->stepsAtRest + 1 : 0;
        if (!still) r->lastOverlap = -1.0f;
        if (r->stepsAtRest >= kStepsToRest) ready_.push_back(r);
    }
    if (ready_.empty()) return;
    findSupports(dispatcher, up);
    // A stack is held from the bottom up within one step: each pass holds the bodies whose
    // supports were all held before it.
    for (bool progress = true; progress;) {
        progress = false;
        for (BodyRecord* r : ready_) {
            if (r->mode == BodyRecord::Mode::Dynamic && canHold(*r)) {
                hold(*r);
                progress = true;
            }
        }
    }
    for (BodyRecord* r : ready_) {
        r->supportsFound.clear();
        r->lastOverlap = r->sunkIn ? r->overlap : -1.0f;
        r->sunkIn = false;
        r->overlap = 0.0f;
    }
}

void RestingBodies::findSupports(btDispatcher& dispatcher, const glm::vec3& up) {
    auto isReady = [](const BodyRecord* r) { return r->canRest && r->mode == BodyRecord::Mode::Dynamic && r->stepsAtRest >= kStepsToRest; };
    for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
        const btPersistentManifold& m = *dispatcher.getManifoldByIndexInternal(i);
        auto* a = static_cast<BodyRecord*>(m.getBody0()->getUserPointer());
        auto* b = static_cast<BodyRecord*>(m.getBody1()->getUserPointer());
        if (a == nullptr || b == nullptr || !ContactTracker::touching(m)) continue;
        for (int j = 0; j < m.getNumContacts(); ++j) {
            const btManifoldPoint& p = m.getContactPoint(j);
            const float upward = glm::dot(toGlm(p.m_normalWorldOnB), up); // positive: b holds a up
            if (upward > kSupportCosine && isReady(a)) addSupport(*a, *b, p.getDistance());
            if (-upward > kSupportCosine && isReady(b)) addSupport(*b, *a, p.getDistance());
        }
    }
}

void RestingBodies::addSupport(BodyRecord& body, BodyRecord& support, float distance) {
    if (distance < -kMaxOverlap) body.sunkIn = true;
    body.overlap = std::max(body.overlap, -distance);
    if (std::find(body.supportsFound.begin(), body.supportsFound.end(), &support) == body.supportsFound.end())
        body.supportsFound.push_back(&support);
}

bool RestingBodies::canHold(const BodyRecord& r) {
    if (r.supportsFound.empty()) return false;
    if (r.sunkIn && (r.lastOverlap < 0.0f || r.overlap < r.lastOverlap - kSettled)) return false; // still pushed out
    return std::all_of(r.supportsFound.begin(), r.supportsFound.end(), [](const BodyRecord* s) {
        return s->mode == BodyRecord::Mode::Static || s->mode == BodyRecord::Mode::Resting;
    });
}

bool RestingBodies::holdOn(BodyRecord& r, const std::vector<BodyRecord*>& supports) {
    if (!r.canRest || r.mode != BodyRecord::Mode::Dynamic || !r.supports.empty()) return false;
    r.supportsFound = supports;
    const bool held = canHold(r);
    if (held) hold(r);
    r.supportsFound.clear();
    return held;
}

void RestingBodies::hold(BodyRecord& r) {
    r.supports = r.supportsFound;
    for (BodyRecord* s : r.supports) s->dependents.push_back(&r);
    simulation_.setMode(r, BodyRecord::Mode::Resting);
}

void RestingBodies::release(BodyRecord& record) {
    // The common cases: a moving body pushed, and a level torn down, piece by piece.
    if (!falls(record)) return;
    std::vector<BodyRecord*> work{&record};
    while (!work.empty()) {
        BodyRecord* r = work.back();
        work.pop_back();
        if (!falls(*r)) continue;
        for (BodyRecord* s : r->supports) eraseOne(s->dependents, r);
        r->supports.clear();
        r->stepsAtRest = 0;
        simulation_.setMode(*r, BodyRecord::Mode::Dynamic);
        work.insert(work.end(), r->dependents.begin(), r->dependents.end());
    }
}

// A held body falls when let go, unless it goes this frame (a level torn down lets nothing fall).
bool RestingBodies::falls(const BodyRecord& r) { return r.mode == BodyRecord::Mode::Resting && !r.object->destroyRequested(); }

void RestingBodies::releaseDependents(BodyRecord& record) {
    if (record.dependents.empty()) return;
    // Releasing edits the list: walk a copy, in storage kept from the last time.
    std::vector<BodyRecord*> dependents;
    dependents.swap(scratch_);
    dependents.assign(record.dependents.begin(), record.dependents.end());
    for (BodyRecord* d : dependents) release(*d);
    dependents.clear();
    scratch_.swap(dependents);
}

// A gone record stays in its supports' lists until dropGone; it is static by then, so releasing
// them passes it by.
void RestingBodies::forget(BodyRecord& record) {
    releaseDependents(record);
    for (BodyRecord* s : record.supports) {
        if (s->listsGone) continue;
        s->listsGone = true;
        listingGone_.push_back(s);
    }
    record.supports.clear();
    record.dependents.clear();
}

void RestingBodies::dropGone() {
    for (BodyRecord* s : listingGone_) {
        s->listsGone = false;
        std::erase_if(s->dependents, [](const BodyRecord* d) { return d->gone; });
    }
    listingGone_.clear();
}

} // namespace platform
