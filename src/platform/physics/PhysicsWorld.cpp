#include "platform/physics/PhysicsWorld.h"
void PhysicsWorld::Step(float) {}
void PhysicsWorld::DispatchContacts() {}
