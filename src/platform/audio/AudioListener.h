#pragma once

#include "platform/core/Component.h"

/// The ears of the scene: 3D voices are heard from this object's position, facing its forward
/// (+z) with its up (+y). One listener is heard at a time, the earliest enabled of those live;
/// with none, voices are heard from the last pose given (at first the origin, facing +z).
class AudioListener final : public Component {
protected:
    void OnEnable() override;
    void OnDisable() override;
};
