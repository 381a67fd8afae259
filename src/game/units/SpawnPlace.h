#pragma once

#include "platform/core/Behaviour.h"

/// Marks a zombie place where the hostage spawner may put a hostage.
class SpawnPlace : public Behaviour {
public:
    /// A hostage stands waiting here.
    bool hasHostage = false;
};
