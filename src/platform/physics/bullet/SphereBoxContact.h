#pragma once
#include <BulletCollision/CollisionDispatch/btSphereBoxCollisionAlgorithm.h>

namespace platform {

// Bullet's exact sphere-box test, for each pair the broadphase finds. A ball's bounds overlap
// many pieces it does not touch (bounds are loose, and those of a still piece looser still):
// while such a pair's manifold holds no point and the sphere is clearly out of the box's reach,
// the test could find nothing and change nothing, so it is skipped.
class SphereBoxContact final : public btSphereBoxCollisionAlgorithm {
public:
    SphereBoxContact(const btCollisionAlgorithmConstructionInfo& info, const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1,
                     bool swapped);
    void processCollision(const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1, const btDispatcherInfo& info,
                          btManifoldResult* result) override;

    struct CreateFunc final : btCollisionAlgorithmCreateFunc {
        btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& info, const btCollisionObjectWrapper* body0,
                                                       const btCollisionObjectWrapper* body1) override;
    };

private:
    bool outOfReach(const btCollisionObjectWrapper& sphere, const btCollisionObjectWrapper& box) const;

    btPersistentManifold* manifold_ = nullptr; // the one Bullet's test made for the pair, if any
    bool swapped_;
};

} // namespace platform
