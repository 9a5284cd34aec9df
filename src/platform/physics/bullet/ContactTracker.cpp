/*
 * Each substep reduces the manifolds to a sorted list of touching pairs, and a pair new to that
 * list queues one begin. afterSubstep stamps the pairs it still sees with the substep's number;
 * sweep then takes out those with an older stamp, and moves pairs of two bodies that cannot move
 * to the held list. release puts held pairs back among the touching ones, so their contact goes on
 * without a second begin. deliver later empties the queue into the callbacks. The lists keep plain
 * record pointers, so forgetGone must run while gone records can still be read.
 */
#include "physics/bullet/ContactTracker.h"

#include <algorithm>
#include <iterator>

#include "core/GameObject.h"
#include "physics/Collider.h"
#include "physics/Collision.h"
#include "physics/Rigidbody.h"
#include "physics/bullet/BodyRecord.h"
#include "physics/bullet/BulletMath.h"

namespace platform {
namespace {
// A pair that touched counts as touching until its gap exceeds this, so that resting contacts,
// whose gap hovers around zero, do not begin again and again.
constexpr btScalar kSeparation = 0.01f;

BodyRecord* recordOf(const btCollisionObject* object) { return static_cast<BodyRecord*>(object->getUserPointer()); }
} // namespace

bool ContactTracker::touching(const btPersistentManifold& m) {
    for (int j = 0; j < m.getNumContacts(); ++j) {
        const btManifoldPoint& p = m.getContactPoint(j);
        // The solver can stop a body across a small positive gap, so an impulse counts even where
        // nothing overlaps.
        if (p.getDistance() <= 0 || p.getAppliedImpulse() > 0) return true;
    }
    return false;
}

bool ContactTracker::near(const btPersistentManifold& m) {
    for (int j = 0; j < m.getNumContacts(); ++j)
        if (m.getContactPoint(j).getDistance() <= kSeparation) return true;
    return false;
}

std::uint64_t ContactTracker::key(const BodyRecord& a, const BodyRecord& b) {
    std::uint64_t lo = std::min(a.id, b.id), hi = std::max(a.id, b.id);
    // The smaller id goes in the upper half, so both orders give one key: ids 7 and 3 make 3 << 32
    // | 7. Ids must fit in 32 bits, or the halves would mix.
    return lo << 32 | hi;
}

void ContactTracker::afterSubstep(btDispatcher& dispatcher) {
    ++substep_;
    for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
        const btPersistentManifold& m = *dispatcher.getManifoldByIndexInternal(i);
        if (m.getNumContacts() == 0) continue; // most: bounds that overlap, shapes that do not
        BodyRecord* a = recordOf(m.getBody0());
        BodyRecord* b = recordOf(m.getBody1());
        if (a == nullptr || b == nullptr) continue;
        const std::uint64_t k = key(*a, *b);
        if (touching(m)) {
            if (touch(k, Pair{a, b, substep_})) queueBegin(m, *a, *b);
        } else if (near(m)) {
            // Nearness only renews a pair: a gap of 0.005 without impulse keeps a contact going
            // but never begins one.
            if (Pair* p = findTouching(k)) p->lastSeen = substep_;
        }
    }
    sweep();
}

ContactTracker::Pair* ContactTracker::findTouching(std::uint64_t key) {
    // The pointer returned leads into the vector, so it holds only until the next insert or erase.
    auto it = std::lower_bound(touching_.begin(), touching_.end(), key, [](const Touching& t, std::uint64_t k) { return t.key < k; });
    return it != touching_.end() && it->key == key ? &it->pair : nullptr;
}

bool ContactTracker::touch(std::uint64_t key, const Pair& pair) {
    auto it = std::lower_bound(touching_.begin(), touching_.end(), key, [](const Touching& t, std::uint64_t k) { return t.key < k; });
    if (it != touching_.end() && it->key == key) {
        it->pair.lastSeen = pair.lastSeen;
        return false;
    }
    touching_.insert(it, Touching{key, pair});
    return true;
}

std::uint64_t ContactTracker::heldKey(const BodyRecord& self, const BodyRecord& other) {
    // Unlike key, the order matters: ids 3 and 7 give one key under 3 and another under 7, which
    // lets release find a record's pairs as one range.
    return static_cast<std::uint64_t>(self.id) << 32 | other.id;
}

void ContactTracker::sweep() {
    std::erase_if(touching_, [this](const Touching& t) {
        const Pair& p = t.pair;
        if (p.lastSeen == substep_) return false;
        // Such a pair has no manifold to stamp it, so an old stamp does not mean that it
        // separated.
        if (p.a->staticLike() && p.b->staticLike() && p.a->inWorld && p.b->inWorld) hold(p);
        return true;
    });
    if (!newlyHeld_.empty()) mergeHeld();
}

void ContactTracker::hold(const Pair& pair) {
    // Both entries store the same a and b; only the keys differ, so `a` need not be the side the
    // key starts with.
    newlyHeld_.push_back({heldKey(*pair.a, *pair.b), pair});
    newlyHeld_.push_back({heldKey(*pair.b, *pair.a), pair});
}

// One pass over both lists; where a key is held already, that entry stays.
void ContactTracker::mergeHeld() {
    auto byKey = [](const Touching& x, const Touching& y) { return x.key < y.key; };
    std::sort(newlyHeld_.begin(), newlyHeld_.end(), byKey);
    merged_.clear();
    // For equal keys std::merge puts the entry from held_ first, and the loop below keeps the
    // first one.
    std::merge(held_.begin(), held_.end(), newlyHeld_.begin(), newlyHeld_.end(), std::back_inserter(merged_), byKey);
    newlyHeld_.clear();
    std::size_t kept = 0;
    for (const Touching& t : merged_) {
        // Blanked entries are passed over before the duplicate test, so a pair released and held
        // again survives through its new entry.
        if (t.pair.a == nullptr || (kept > 0 && merged_[kept - 1].key == t.key)) continue;
        merged_[kept++] = t;
    }
    merged_.resize(kept);
    held_.swap(merged_);
}

void ContactTracker::release(BodyRecord& record) {
    auto byKey = [](const Touching& t, std::uint64_t k) { return t.key < k; };
    const std::uint64_t first = static_cast<std::uint64_t>(record.id) << 32; // its pairs' keys start here
    const std::uint64_t end = first + (std::uint64_t{1} << 32);
    for (auto it = std::lower_bound(held_.begin(), held_.end(), first, byKey); it != held_.end() && it->key < end; ++it) {
        if (it->pair.a == nullptr) continue;
        Pair pair = it->pair;
        // Blanking leaves the key and the order intact, so the walk and the search for the mirror
        // entry still work; erasing would shift both.
        it->pair.a = nullptr;
        const BodyRecord& other = pair.a == &record ? *pair.b : *pair.a;
        auto mirror = std::lower_bound(held_.begin(), held_.end(), heldKey(other, record), byKey);
        if (mirror != held_.end() && mirror->key == heldKey(other, record)) mirror->pair.a = nullptr;
        // The current stamp carries the pair to the next substep, which must see it touching or
        // near, or sweep drops it. No begin is queued here, whatever touch returns.
        pair.lastSeen = substep_;
        touch(key(*pair.a, *pair.b), pair);
    }
}

void ContactTracker::forgetGone() {
    std::erase_if(touching_, [](const Touching& t) { return t.pair.a->gone || t.pair.b->gone; });
    // The null test comes first because a released entry has no `a` to read; touching_ holds no
    // such entries, as release copies the pair before blanking.
    std::erase_if(held_, [](const Touching& t) { return t.pair.a == nullptr || t.pair.a->gone || t.pair.b->gone; });
}

ContactTracker::Side ContactTracker::sideOf(BodyRecord& r) {
    Side s;
    s.object = r.object;
    s.collider = r.colliders.empty() ? nullptr : r.colliders.front();
    s.rigidbody = r.rigidbody;
    // The solve already changes the speeds of an impact, so the velocity from before it is
    // reported; in other modes it stays zero.
    if (r.mode == BodyRecord::Mode::Dynamic || r.mode == BodyRecord::Mode::Kinematic) s.velocity = r.velocityBeforeSolve;
    return s;
}

void ContactTracker::queueBegin(const btPersistentManifold& m, BodyRecord& a, BodyRecord& b) {
    Begin& begin = queue_.emplace_back();
    begin.a = sideOf(a);
    begin.b = sideOf(b);
    for (int j = 0; j < m.getNumContacts() && begin.pointCount < static_cast<int>(begin.points.size()); ++j) {
        const btManifoldPoint& p = m.getContactPoint(j);
        // A begin needs one touching point, but the manifold may hold distant ones too: a point
        // with a gap of 0.02 and no impulse is left out.
        if (p.getDistance() > kSeparation && p.getAppliedImpulse() <= 0) continue;
        begin.points[begin.pointCount++] = {toGlm((p.getPositionWorldOnA() + p.getPositionWorldOnB()) * 0.5f), toGlm(p.m_normalWorldOnB),
                                            p.getDistance(), a.shapes.colliderAt(p.m_index0), b.shapes.colliderAt(p.m_index1)};
    }
    ++begins_;
}

void ContactTracker::deliver() {
    // After the swap, a begin queued during a callback lands in queue_, not in the list being
    // walked.
    delivering_.swap(queue_);
    for (const Begin& begin : delivering_) {
        send(begin, true);
        send(begin, false);
    }
    delivering_.clear();
}

// A begin's points and the object's components are copied out for every begin sent: with room
// for a manifold's points and a crowded object's components, sending never allocates.
ContactTracker::ContactTracker() {
    collision_.contacts.reserve(MANIFOLD_CACHE_SIZE);
    receivers_.reserve(16);
}

void ContactTracker::send(const Begin& begin, bool toA) {
    const Side& self = toA ? begin.a : begin.b;
    const Side& other = toA ? begin.b : begin.a;
    GameObject* object = self.object.get();
    // Checked at delivery, since the object may have gone or been switched off after the begin was
    // queued, even by an earlier callback.
    if (object == nullptr || !object->activeInHierarchy()) return;
    // A callback may add or remove components, or switch the object off. Those that do not
    // override the callback have nothing to hear; an object without any is passed over.
    receivers_.clear();
    for (const auto& c : object->components())
        if (c->hearsCollisions()) receivers_.emplace_back(c.get());
    if (receivers_.empty()) return;

    // The same Collision is refilled for every send, so a receiver must copy what it wants to
    // keep.
    Collision& collision = collision_;
    collision.gameObject = other.object.get();
    collision.collider = other.collider.get();
    collision.rigidbody = other.rigidbody.get();
    // The sign depends on the receiver: a ball falling at -5 onto a still floor hears -5, the
    // floor hears +5.
    collision.relativeVelocity = self.velocity - other.velocity;
    collision.contacts.clear();
    for (int i = 0; i < begin.pointCount; ++i) {
        const Point& p = begin.points[i];
        // The normal is turned for b, so each receiver gets it pointing from the other object
        // towards itself.
        collision.contacts.push_back({p.position, toA ? p.normalOnB : -p.normalOnB, p.separation,
                                      (toA ? p.colliderA : p.colliderB).get(), (toA ? p.colliderB : p.colliderA).get()});
    }
    for (const Ref<Component>& ref : receivers_) {
        Component* c = ref.get();
        // Asked again before every call, because an earlier receiver may have removed this
        // component or disabled it.
        if (c != nullptr && c->isActiveAndEnabled() && object->activeInHierarchy()) c->onCollisionEnter(collision);
    }
}

} // namespace platform
