#pragma once
#include <cstdint>
#include <deque>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "physics/bullet/CellGrid.h"
#include "physics/bullet/PairCache.h"

namespace platform {

// Finds the pairs of bodies whose bounds overlap, at a cost that follows what moves.
// - Proxies that cannot move (LayerFilter::cannotMove: static colliders, kinematic and resting
//   bodies) live in a grid of still ones, filed and taken out in one cell lookup, never
//   rebalanced; a figure built at rest costs one filing per piece.
// - Moving proxies live in a grid of their own under bounds fattened by a margin and a look ahead
//   along their last move. Only when a body's bounds leave those does it look for its pairs
//   again, in both grids: pairs it no longer overlaps go, new ones come. A step in which nothing
//   leaves its bounds touches no pair.
// - Each proxy links its pairs, so one that goes takes exactly those out of the pair cache.
// - The pairs of two moving proxies are also kept on a list of their own: they join their bodies'
//   islands (Islands), and a crowd of balls among resting pieces has few of them.
// - Pairs come and go in an order that follows what was created and moved, and in which order.
class Broadphase final : public btBroadphaseInterface {
public:
    Broadphase();
    Broadphase(const Broadphase&) = delete;
    Broadphase& operator=(const Broadphase&) = delete;

    btBroadphaseProxy* createProxy(const btVector3& aabbMin, const btVector3& aabbMax, int shapeType, void* userPtr, int collisionFilterGroup,
                                   int collisionFilterMask, btDispatcher* dispatcher) override;
    void destroyProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override;
    void setAabb(btBroadphaseProxy* proxy, const btVector3& aabbMin, const btVector3& aabbMax, btDispatcher* dispatcher) override;
    void getAabb(btBroadphaseProxy* proxy, btVector3& aabbMin, btVector3& aabbMax) const override;
    void rayTest(const btVector3& rayFrom, const btVector3& rayTo, btBroadphaseRayCallback& callback, const btVector3& aabbMin = btVector3(0, 0, 0),
                 const btVector3& aabbMax = btVector3(0, 0, 0)) override;
    void aabbTest(const btVector3& aabbMin, const btVector3& aabbMax, btBroadphaseAabbCallback& callback) override;
    // Pairs follow every change of bounds as it happens: nothing is left for this pass.
    void calculateOverlappingPairs(btDispatcher*) override {}
    btOverlappingPairCache* getOverlappingPairCache() override { return &pairs_; }
    const btOverlappingPairCache* getOverlappingPairCache() const override { return &pairs_; }
    void getBroadphaseAabb(btVector3& aabbMin, btVector3& aabbMax) const override;
    // Lets go of the grids' room and the bounds that rays are clipped to once no proxy is left.
    void resetPool(btDispatcher* dispatcher) override;
    void printStats() override;

    // The body of `proxy` changed its filter group in place (came to rest, moves again, another
    // layer): it moves between the still and the moving proxies, and its pairs follow.
    void regroup(btBroadphaseProxy* proxy, int group, btDispatcher* dispatcher);
    // Pairs of fattened bounds go to the narrowphase only while the true bounds meet; once those
    // are apart the pair keeps no narrowphase state. Contacts then follow the true bounds alone,
    // and the margins (how long a pair lives) never change how bodies move.
    static void nearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info);
    // Calls visit(a, b) with the two proxies of every pair of moving ones.
    template <class Visit> void forEachMovingPair(Visit&& visit) const {
        for (const Link* link : movingPairs_) visit(*link->proxy[0], *link->proxy[1]);
    }

private:
    struct Link;
    struct Proxy final : btBroadphaseProxy, GridEntry {
        bool moving = false;
        Link* pairs = nullptr; // the first of its pairs
    };
    // One pair, on the lists of both its proxies (side 0 and side 1).
    struct Link {
        Proxy* proxy[2];
        Link* next[2];
        Link* previous[2];
        std::size_t movingSlot; // index in movingPairs_, or kNotMoving
        int sideOf(const Proxy& p) const { return proxy[0] == &p ? 0 : 1; }
    };

    static Proxy& proxyOf(btBroadphaseProxy* proxy) { return *static_cast<Proxy*>(proxy); }
    static Proxy& proxyOf(GridEntry& entry) { return static_cast<Proxy&>(entry); }
    CellGrid& gridOf(const Proxy& p) { return p.moving ? moving_ : still_; }
    void fatten(Proxy& p, const btVector3& moved);
    void file(Proxy& p);
    // Widens the bounds of everything filed (what a ray is clipped to) by the box of `p`.
    void grow(const Proxy& p);
    std::uint32_t nextMark();
    static void letGo(btBroadphasePair& pair, btCollisionDispatcher& dispatcher);
    // Brings the pairs of `p` up to date with its box; `refilter`: the filter may now say otherwise.
    void findPairs(Proxy& p, btDispatcher* dispatcher, bool refilter);
    bool wanted(Proxy& a, Proxy& b);
    void addPair(Proxy& a, Proxy& b);
    void removePair(Link& link, btDispatcher* dispatcher);
    void unlink(Link& link, int side);
    void addLinks(std::size_t count);
    // Puts `link` on the list of moving pairs, or takes it off, as its two proxies are now.
    void relist(Link& link);
    void unlistMoving(Link& link);

    PairCache pairs_;
    CellGrid still_;
    CellGrid moving_;
    std::deque<Proxy> pool_;
    std::vector<Proxy*> free_;
    // Links are kept for reuse, so that a steady frame allocates none.
    static constexpr std::size_t kFirstLinks = 1024;
    std::deque<Link> links_;
    std::vector<Link*> freeLinks_;
    static constexpr std::size_t kNotMoving = static_cast<std::size_t>(-1);
    std::vector<Link*> movingPairs_;
    int nextId_ = 1;
    std::uint32_t mark_ = 0;
    // Grows with every box filed until no proxy is left.
    btVector3 boundsLow_{0, 0, 0};
    btVector3 boundsHigh_{0, 0, 0};
    bool hasBounds_ = false;
};

} // namespace platform
