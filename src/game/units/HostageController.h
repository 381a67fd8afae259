#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/StaticReset.h"

/// The hostage spawner. Stand-in: only its instance and `DisableHostages`, which does nothing yet.
class HostageController : public Behaviour {
public:
    inline static Ref<HostageController> instance;

    inline static StaticReset resetStatics{[] { instance = nullptr; }};

    /// Hides the hostages waiting on the map. Stand-in: does nothing yet.
    void DisableHostages();

protected:
    void Awake() override;
};
