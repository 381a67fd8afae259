/*
 * Turns a texture name into a shader pattern: calm matches by prefix, others exactly.
 */
#include "platform/backend/gl/GroundPattern.h"

float GroundPattern::Of(std::string_view texture) {
    if (texture.empty()) return kRough;
    if (texture.starts_with("GroundCalm")) return kCalm;
    if (texture == "GroundFirst") return kMown;
    if (texture == "GroundFourth") return kDrifts;
    return kRough;
}
