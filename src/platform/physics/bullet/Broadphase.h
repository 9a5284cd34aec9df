#pragma once
#include <btBulletDynamicsCommon.h>

namespace platform {

// Bullet's tree broadphase, which keeps a tree of still bounds and one of moving bounds and puts
// every new body among the moving ones for its first steps. A body that cannot move (a static
// collider, a piece built at rest) goes straight among the still ones: a figure built in one frame
// then costs no pass of its pieces against each other, and no move of each piece from one tree to
// the other two steps later.
class Broadphase final : public btDbvtBroadphase {
public:
    using btDbvtBroadphase::btDbvtBroadphase;
    btBroadphaseProxy* createProxy(const btVector3& aabbMin, const btVector3& aabbMax, int shapeType, void* userPtr, int collisionFilterGroup,
                                   int collisionFilterMask, btDispatcher* dispatcher) override;

private:
    void moveToStill(btDbvtProxy& proxy);
};

} // namespace platform
