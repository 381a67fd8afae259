#pragma once

#include "platform/core/Behaviour.h"

/// The trigger volume inside a base's walls: it heals the hero while he stands in it, and shuts
/// the gates behind him when he comes home after opening a new world.
class BaseArea : public Behaviour {
protected:
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerStay(Collider& other) override;
};
