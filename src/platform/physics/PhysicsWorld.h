#pragma once
class PhysicsWorld {
public:
    void Step(float seconds);
    void DispatchContacts();
};
