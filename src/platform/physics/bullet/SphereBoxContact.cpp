#include "physics/bullet/SphereBoxContact.h"

#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionDispatch/btConvexConvexAlgorithm.h>
#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>

namespace platform {
namespace {
// Far enough past the reach that float rounding in either test cannot matter.
constexpr btScalar kSlack = 1e-3f;
// The dispatcher's pool hands out blocks sized for the largest algorithm of the default set.
static_assert(sizeof(SphereBoxContact) <= sizeof(btConvexConvexAlgorithm));
} // namespace

SphereBoxContact::SphereBoxContact(const btCollisionAlgorithmConstructionInfo& info, const btCollisionObjectWrapper* body0,
                                   const btCollisionObjectWrapper* body1, bool swapped)
    : btSphereBoxCollisionAlgorithm(nullptr, info, body0, body1, swapped), swapped_(swapped) {
    btPersistentManifold* found[1];
    btManifoldArray manifolds;
    manifolds.initializeFromBuffer(found, 0, 1); // no allocation for the one it may have
    getAllContactManifolds(manifolds);
    if (manifolds.size() == 1) manifold_ = manifolds[0];
}

btCollisionAlgorithm* SphereBoxContact::CreateFunc::CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& info,
                                                                             const btCollisionObjectWrapper* body0,
                                                                             const btCollisionObjectWrapper* body1) {
    void* memory = info.m_dispatcher1->allocateCollisionAlgorithm(sizeof(SphereBoxContact));
    return new (memory) SphereBoxContact(info, body0, body1, m_swapped);
}

void SphereBoxContact::processCollision(const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1, const btDispatcherInfo& info,
                                        btManifoldResult* result) {
    if (manifold_ != nullptr && manifold_->getNumContacts() == 0 && outOfReach(swapped_ ? *body1 : *body0, swapped_ ? *body0 : *body1)) return;
    btSphereBoxCollisionAlgorithm::processCollision(body0, body1, info, result);
}

// The sphere's centre lies farther from the box's core than the sphere's radius, the box's
// margin and the manifold's contact distance together: no point can be found.
bool SphereBoxContact::outOfReach(const btCollisionObjectWrapper& sphere, const btCollisionObjectWrapper& box) const {
    const auto* sphereShape = static_cast<const btSphereShape*>(sphere.getCollisionShape());
    const auto* boxShape = static_cast<const btBoxShape*>(box.getCollisionShape());
    const btVector3 local = box.getWorldTransform().invXform(sphere.getWorldTransform().getOrigin());
    const btVector3 half = boxShape->getHalfExtentsWithoutMargin();
    btVector3 outside(0, 0, 0);
    for (int axis = 0; axis < 3; ++axis) {
        const btScalar beyond = btFabs(local[axis]) - half[axis];
        if (beyond > 0) outside[axis] = beyond;
    }
    const btScalar reach = sphereShape->getRadius() + boxShape->getMargin() + manifold_->getContactBreakingThreshold();
    const btScalar far = reach + kSlack * (1 + reach);
    return outside.length2() > far * far;
}

} // namespace platform
