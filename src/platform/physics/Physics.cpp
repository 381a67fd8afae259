/*
 * Forwards each call to the current engine's physics world and keeps no state.
 */
#include "platform/physics/Physics.h"

#include "platform/Engine.h"
#include "platform/physics/PhysicsWorld.h"

void Physics::IgnoreLayerCollision(int a, int b, bool ignore) {
    Engine::Current().physics().IgnoreLayerCollision(a, b, ignore);
}

bool Physics::GetIgnoreLayerCollision(int a, int b) {
    return Engine::Current().physics().GetIgnoreLayerCollision(a, b);
}

// Called while the world steps, this logs a misuse and returns an empty list.
std::vector<Collider*> Physics::OverlapSphere(glm::vec3 center, float radius, uint32_t layerMask) {
    return Engine::Current().physics().OverlapSphere(center, radius, layerMask);
}
