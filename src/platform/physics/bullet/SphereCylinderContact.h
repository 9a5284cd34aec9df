#pragma once
#include <BulletCollision/CollisionDispatch/btConvexConvexAlgorithm.h>

namespace platform {

// Bullet's general convex test for a sphere against a cylinder (a ball and a bumper), skipped
// while the pair holds no point and the sphere is clearly out of the cylinder's reach: the test
// could find nothing and change nothing then. A ball's bounds meet a bumper's long before and
// after it touches it.
class SphereCylinderContact final : public btConvexConvexAlgorithm {
public:
    using btConvexConvexAlgorithm::btConvexConvexAlgorithm;
    void processCollision(const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1, const btDispatcherInfo& info,
                          btManifoldResult* result) override;

    // Makes these with the settings of Bullet's own convex test.
    struct CreateFunc final : btConvexConvexAlgorithm::CreateFunc {
        explicit CreateFunc(const btConvexConvexAlgorithm::CreateFunc& convex);
        btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& info, const btCollisionObjectWrapper* body0,
                                                       const btCollisionObjectWrapper* body1) override;
    };

private:
    bool outOfReach(const btCollisionObjectWrapper& sphere, const btCollisionObjectWrapper& cylinder) const;
};

} // namespace platform
