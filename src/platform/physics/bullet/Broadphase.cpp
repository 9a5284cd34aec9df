#include "physics/bullet/Broadphase.h"

#include <algorithm>
#include <cmath>

#include "core/Log.h"
#include "physics/bullet/LayerFilter.h"

namespace platform {
namespace {
// A piece is half a unit to a unit, a ball one to two: a still cell holds a piece or a few, and
// larger still things (bumpers, walls, floors) are few; a moving cell holds a ball with its margin.
constexpr btScalar kStillCell = 1.25f;
constexpr btScalar kStillLarge = kStillCell;
constexpr btScalar kMovingCell = 2.0f;
constexpr btScalar kMovingLarge = 2 * kMovingCell;
// Moving bounds grow by this much plus this share of their size, and reach this many of their
// last move ahead (a body tends to go on the way it went), at most kMostAhead.
constexpr btScalar kMargin = 0.1f;
constexpr btScalar kMarginShare = 0.1f;
constexpr btScalar kAhead = 8.0f;
constexpr btScalar kMostAhead = 0.5f;
// A ray looks for proxies along pieces of this length (or more, to make at most kRayPieces),
// nearest first.
constexpr btScalar kRayPiece = 2.0f;
constexpr int kRayPieces = 256;

bool inside(const btVector3& low, const btVector3& high, const btVector3& outerLow, const btVector3& outerHigh) {
    return outerLow.x() <= low.x() && outerLow.y() <= low.y() && outerLow.z() <= low.z() && high.x() <= outerHigh.x() &&
           high.y() <= outerHigh.y() && high.z() <= outerHigh.z();
}

// The share of the way from `from` along `along` where it enters and leaves [low, high].
bool clip(const btVector3& from, const btVector3& along, const btVector3& low, const btVector3& high, btScalar& enter, btScalar& leave) {
    enter = 0;
    leave = 1;
    for (int i = 0; i < 3; ++i) {
        if (along[i] == 0) {
            if (from[i] < low[i] || from[i] > high[i]) return false;
            continue;
        }
        btScalar a = (low[i] - from[i]) / along[i];
        btScalar b = (high[i] - from[i]) / along[i];
        if (a > b) std::swap(a, b);
        enter = std::max(enter, a);
        leave = std::min(leave, b);
    }
    return enter <= leave;
}
} // namespace

Broadphase::Broadphase() : still_(kStillCell, kStillLarge), moving_(kMovingCell, kMovingLarge) { addLinks(kFirstLinks); }

// Links come in blocks that double the room, so a level reaches the most pairs it ever has at
// once within a few frames, and every later pair reuses a link. The list of moving pairs, which
// never holds more, grows with them.
void Broadphase::addLinks(std::size_t count) {
    freeLinks_.reserve(links_.size() + count);
    movingPairs_.reserve(links_.size() + count);
    for (std::size_t i = 0; i < count; ++i) freeLinks_.push_back(&links_.emplace_back());
}

btBroadphaseProxy* Broadphase::createProxy(const btVector3& aabbMin, const btVector3& aabbMax, int, void* userPtr, int collisionFilterGroup,
                                           int collisionFilterMask, btDispatcher* dispatcher) {
    Proxy* p = nullptr;
    if (free_.empty()) {
        p = &pool_.emplace_back();
    } else {
        p = free_.back();
        free_.pop_back();
    }
    p->m_clientObject = userPtr;
    p->m_collisionFilterGroup = collisionFilterGroup;
    p->m_collisionFilterMask = collisionFilterMask;
    p->m_uniqueId = nextId_++;
    p->m_aabbMin = aabbMin;
    p->m_aabbMax = aabbMax;
    p->moving = !LayerFilter::cannotMove(collisionFilterGroup);
    if (p->moving) {
        fatten(*p, btVector3(0, 0, 0));
    } else {
        p->low = aabbMin;
        p->high = aabbMax;
    }
    file(*p);
    findPairs(*p, dispatcher, false);
    return p;
}

void Broadphase::destroyProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) {
    Proxy& p = proxyOf(proxy);
    while (p.pairs != nullptr) removePair(*p.pairs, dispatcher);
    gridOf(p).remove(p);
    p.m_clientObject = nullptr;
    free_.push_back(&p);
    resetPool(dispatcher);
}

void Broadphase::setAabb(btBroadphaseProxy* proxy, const btVector3& aabbMin, const btVector3& aabbMax, btDispatcher* dispatcher) {
    Proxy& p = proxyOf(proxy);
    const btVector3 moved = aabbMin - p.m_aabbMin;
    p.m_aabbMin = aabbMin;
    p.m_aabbMax = aabbMax;
    if (p.moving) {
        if (inside(aabbMin, aabbMax, p.low, p.high)) return;
        fatten(p, moved);
    } else {
        if (p.low == aabbMin && p.high == aabbMax) return;
        p.low = aabbMin;
        p.high = aabbMax;
    }
    gridOf(p).moved(p);
    grow(p);
    findPairs(p, dispatcher, false);
}

void Broadphase::getAabb(btBroadphaseProxy* proxy, btVector3& aabbMin, btVector3& aabbMax) const {
    aabbMin = proxy->m_aabbMin;
    aabbMax = proxy->m_aabbMax;
}

void Broadphase::regroup(btBroadphaseProxy* proxy, int group, btDispatcher* dispatcher) {
    Proxy& p = proxyOf(proxy);
    p.m_collisionFilterGroup = group;
    const bool moving = !LayerFilter::cannotMove(group);
    if (moving != p.moving) {
        gridOf(p).remove(p);
        p.moving = moving;
        if (moving) {
            fatten(p, btVector3(0, 0, 0));
        } else {
            p.low = p.m_aabbMin;
            p.high = p.m_aabbMax;
        }
        file(p);
        for (Link* link = p.pairs; link != nullptr; link = link->next[link->sideOf(p)]) relist(*link);
    }
    findPairs(p, dispatcher, true);
}

void Broadphase::fatten(Proxy& p, const btVector3& moved) {
    const btVector3 size = p.m_aabbMax - p.m_aabbMin;
    const btScalar margin = kMargin + kMarginShare * std::max({size.x(), size.y(), size.z()});
    p.low = p.m_aabbMin - btVector3(margin, margin, margin);
    p.high = p.m_aabbMax + btVector3(margin, margin, margin);
    for (int i = 0; i < 3; ++i) {
        const btScalar ahead = std::clamp(moved[i] * kAhead, -kMostAhead, kMostAhead);
        if (ahead < 0) {
            p.low[i] += ahead;
        } else if (ahead > 0) {
            p.high[i] += ahead;
        }
    }
}

void Broadphase::file(Proxy& p) {
    gridOf(p).add(p);
    grow(p);
}

void Broadphase::grow(const Proxy& p) {
    if (!hasBounds_) {
        boundsLow_ = p.low;
        boundsHigh_ = p.high;
        hasBounds_ = true;
        return;
    }
    boundsLow_.setMin(p.low);
    boundsHigh_.setMax(p.high);
}

std::uint32_t Broadphase::nextMark() {
    if (++mark_ == 0) {
        // After four billion passes the marks start over: none may look fresh by chance.
        for (CellGrid* grid : {&still_, &moving_})
            for (GridEntry* e : grid->entries()) e->mark = 0;
        mark_ = 1;
    }
    return mark_;
}

void Broadphase::findPairs(Proxy& p, btDispatcher* dispatcher, bool refilter) {
    const std::uint32_t mark = nextMark();
    for (Link* link = p.pairs; link != nullptr;) {
        const int side = link->sideOf(p);
        Link* next = link->next[side];
        Proxy& o = *link->proxy[1 - side];
        if (CellGrid::overlaps(o, p.low, p.high) && (!refilter || wanted(p, o))) {
            o.mark = mark;
        } else {
            removePair(*link, dispatcher);
        }
        link = next;
    }
    const auto meet = [&](GridEntry& e) {
        Proxy& o = proxyOf(e);
        if (o.mark == mark || &o == &p) return;
        o.mark = mark;
        if (wanted(p, o)) addPair(p, o);
    };
    // Still proxies never meet one another.
    if (p.moving) still_.query(p.low, p.high, meet);
    moving_.query(p.low, p.high, meet);
}

// The filter hears each pair lower id first, as the pair cache stores it.
bool Broadphase::wanted(Proxy& a, Proxy& b) {
    return a.m_uniqueId < b.m_uniqueId ? pairs_.needsBroadphaseCollision(&a, &b) : pairs_.needsBroadphaseCollision(&b, &a);
}

void Broadphase::addPair(Proxy& a, Proxy& b) {
    if (a.m_uniqueId < b.m_uniqueId) {
        pairs_.addOverlappingPair(&a, &b);
    } else {
        pairs_.addOverlappingPair(&b, &a);
    }
    if (freeLinks_.empty()) addLinks(links_.size());
    Link* link = freeLinks_.back();
    freeLinks_.pop_back();
    *link = Link{{&a, &b}, {a.pairs, b.pairs}, {nullptr, nullptr}, kNotMoving};
    for (int side = 0; side < 2; ++side) {
        Proxy& p = *link->proxy[side];
        if (p.pairs != nullptr) p.pairs->previous[p.pairs->sideOf(p)] = link;
        p.pairs = link;
    }
    relist(*link);
}

void Broadphase::relist(Link& link) {
    const bool moving = link.proxy[0]->moving && link.proxy[1]->moving;
    if (moving == (link.movingSlot != kNotMoving)) return;
    if (!moving) {
        unlistMoving(link);
        return;
    }
    link.movingSlot = movingPairs_.size();
    movingPairs_.push_back(&link);
}

void Broadphase::unlistMoving(Link& link) {
    if (link.movingSlot == kNotMoving) return;
    Link* last = movingPairs_.back();
    movingPairs_[link.movingSlot] = last;
    last->movingSlot = link.movingSlot;
    movingPairs_.pop_back();
    link.movingSlot = kNotMoving;
}

void Broadphase::unlink(Link& link, int side) {
    Proxy& p = *link.proxy[side];
    Link* next = link.next[side];
    Link* previous = link.previous[side];
    if (next != nullptr) next->previous[next->sideOf(p)] = previous;
    if (previous != nullptr) {
        previous->next[previous->sideOf(p)] = next;
    } else {
        p.pairs = next;
    }
}

void Broadphase::removePair(Link& link, btDispatcher* dispatcher) {
    unlistMoving(link);
    unlink(link, 0);
    unlink(link, 1);
    pairs_.removeOverlappingPair(link.proxy[0], link.proxy[1], dispatcher);
    freeLinks_.push_back(&link);
}

void Broadphase::aabbTest(const btVector3& aabbMin, const btVector3& aabbMax, btBroadphaseAabbCallback& callback) {
    const auto visit = [&](GridEntry& e) {
        Proxy& p = proxyOf(e);
        if (TestAabbAgainstAabb2(p.m_aabbMin, p.m_aabbMax, aabbMin, aabbMax)) callback.process(&p);
    };
    still_.query(aabbMin, aabbMax, visit);
    moving_.query(aabbMin, aabbMax, visit);
}

// A box swept along the ray (aabbMin, aabbMax around the ray's point) meets a proxy where the ray
// meets the proxy's bounds grown by the box. The ray is walked in pieces, nearest first, and
// stops once the callback's nearest hit lies before the next piece.
void Broadphase::rayTest(const btVector3& rayFrom, const btVector3& rayTo, btBroadphaseRayCallback& callback, const btVector3& aabbMin,
                         const btVector3& aabbMax) {
    if (!hasBounds_) return;
    const btVector3 along = rayTo - rayFrom;
    btScalar enter = 0;
    btScalar leave = 1;
    if (!clip(rayFrom, along, boundsLow_ - aabbMax, boundsHigh_ - aabbMin, enter, leave)) return;
    const btScalar length = along.length();
    const int pieces = std::clamp(static_cast<int>(std::ceil((leave - enter) * length / kRayPiece)), 1, kRayPieces);
    const std::uint32_t mark = nextMark();
    bool goOn = true;
    const auto visit = [&](GridEntry& e) {
        Proxy& p = proxyOf(e);
        if (!goOn || p.mark == mark) return;
        p.mark = mark;
        const btVector3 bounds[2] = {p.m_aabbMin - aabbMax, p.m_aabbMax - aabbMin};
        btScalar hit = 0;
        if (btRayAabb2(rayFrom, callback.m_rayDirectionInverse, callback.m_signs, bounds, hit, 0, callback.m_lambda_max))
            goOn = callback.process(&p);
    };
    for (int i = 0; i < pieces && goOn; ++i) {
        const btScalar a = enter + (leave - enter) * static_cast<btScalar>(i) / static_cast<btScalar>(pieces);
        const btScalar b = enter + (leave - enter) * static_cast<btScalar>(i + 1) / static_cast<btScalar>(pieces);
        if (a * length > callback.m_lambda_max) break;
        btVector3 low = rayFrom + along * a;
        btVector3 high = low;
        low.setMin(rayFrom + along * b);
        high.setMax(rayFrom + along * b);
        still_.query(low + aabbMin, high + aabbMax, visit);
        moving_.query(low + aabbMin, high + aabbMax, visit);
    }
}

void Broadphase::getBroadphaseAabb(btVector3& aabbMin, btVector3& aabbMax) const {
    aabbMin = hasBounds_ ? boundsLow_ : btVector3(0, 0, 0);
    aabbMax = hasBounds_ ? boundsHigh_ : btVector3(0, 0, 0);
}

void Broadphase::resetPool(btDispatcher*) {
    if (still_.size() + moving_.size() != 0) return;
    still_.clear();
    moving_.clear();
    hasBounds_ = false;
}

void Broadphase::printStats() {
    Log::info("broadphase: ", still_.size(), " still and ", moving_.size(), " moving proxies, ", pairs_.getNumOverlappingPairs(), " pairs");
}

void Broadphase::nearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info) {
    const btBroadphaseProxy& a = *pair.m_pProxy0;
    const btBroadphaseProxy& b = *pair.m_pProxy1;
    if (TestAabbAgainstAabb2(a.m_aabbMin, a.m_aabbMax, b.m_aabbMin, b.m_aabbMax)) {
        btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
    } else {
        letGo(pair, dispatcher);
    }
}

// Apart by more than the contact threshold: the pair's narrowphase state goes, as if the pair had
// ended. Bullet's contact thresholds are taken from the shapes when it is made, so the next
// touch starts afresh whatever the broadphase's margins kept.
void Broadphase::letGo(btBroadphasePair& pair, btCollisionDispatcher& dispatcher) {
    if (pair.m_algorithm == nullptr) return;
    pair.m_algorithm->~btCollisionAlgorithm();
    dispatcher.freeCollisionAlgorithm(pair.m_algorithm);
    pair.m_algorithm = nullptr;
}

} // namespace platform
