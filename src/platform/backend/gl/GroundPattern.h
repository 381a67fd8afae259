#pragma once

#include <string_view>

/// The patterns the mesh shader draws on level faces, chosen by a material's main texture name:
/// the scene dressing names a texture for each world's floor, and the shader paints it from noise
/// in place of a texture file. Passed to the shader as the instance's pattern value.
class GroundPattern {
public:
    static constexpr float kPlain = 0.0f;   // no pattern (characters)
    static constexpr float kRough = 1.0f;   // earth and grass in patches: any floor not named below
    static constexpr float kCalm = 2.0f;    // "GroundCalm<n>": the same, gentler
    static constexpr float kMown = 3.0f;    // "GroundFirst": grass mown in broad stripes
    static constexpr float kDrifts = 4.0f;  // "GroundFourth": soft drifts, little grain

    /// The pattern of a surface whose main texture is `texture` (empty: the rough default). O(1).
    static float Of(std::string_view texture);
};
