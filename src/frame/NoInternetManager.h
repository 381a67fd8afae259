#pragma once

#include "frame/BaseManager.h"

namespace Orvane::Playkit {

/// The no-network overlay: shown exactly while the device reports no network. Its callers check
/// every frame while they are active.
class NoInternetManager : public BaseManager {
public:
    /// The overlay's object (a scene reference).
    Ref<GameObject> canvas;

    /// Shows the overlay when there is no network, hides it otherwise.
    void CheckInternet();
    bool overlayShown() const;

protected:
    void Awake() override;
};

}  // namespace Orvane::Playkit
