#pragma once

#include "platform/core/Behaviour.h"

namespace Orvane::Playkit {

class OVManager;
class CrossPromo;

/// Base of the frame's managers, which live under the frame root. Each finds the locator once
/// (through the static shortcut) and tells a quit from other destructions.
class BaseManager : public Behaviour {
public:
    /// The locator and the cross-promotion box, found by the first manager that looks. They are
    /// handles, so they read as unset once the frame root is gone.
    inline static Ref<OVManager> OVMANAGER;
    inline static Ref<CrossPromo> CROSSPROMO;

    /// Set when the app quits.
    bool isQuitting = false;

    OVManager* ovManager() const { return OVMANAGER.get(); }
    CrossPromo* crossPromo() const { return CROSSPROMO.get(); }
    /// Both shortcuts are set.
    static bool IsInit() { return OVMANAGER && CROSSPROMO; }

protected:
    /// The creation step: finds the shortcuts when unset. A manager with a creation step of its
    /// own runs this one first.
    void Awake() override;
    void OnApplicationQuit() override;
    void OnDestroy() override;
    /// A destruction that is not the app quitting (a scene unload, a removed manager).
    virtual void OnDestroyNotQuitting() {}
};

}  // namespace Orvane::Playkit
