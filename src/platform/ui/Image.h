#pragma once

#include <string>

#include "platform/ui/Graphic.h"

/// A sprite (or a plain colour) filling its rect; a filled image shows only part of itself, as
/// health bars and progress rings do.
class Image final : public Graphic {
public:
    enum class Type { Simple, Filled };
    /// How a filled image empties: from one side across, from the bottom up, or round its centre.
    enum class FillMethod { Horizontal, Vertical, Radial360 };

    /// Sprite name in the resource store; empty draws the plain colour.
    std::string sprite;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Radial360;

    /// The shown part of a filled image, 0 (nothing) to 1 (whole).
    float fillAmount() const { return fillAmount_; }
    /// Clamped to [0, 1]; NaN (an empty ratio such as 0 / 0) counts as 0.
    void SetFillAmount(float amount);

private:
    float fillAmount_ = 1.0f;
};
