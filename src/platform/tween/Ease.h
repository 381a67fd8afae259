#pragma once

/// The curve a tween follows from its start value (0) to its end value (1).
enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    /// Overshoots past the end by about 10 % and settles back (overshoot 1.70158).
    OutBack,
};

/// The eased progress for linear progress `t` in [0, 1]. 0 maps to 0 and 1 to 1 for every ease;
/// OutBack goes above 1 in between. O(1).
float EaseValue(Ease ease, float t);
