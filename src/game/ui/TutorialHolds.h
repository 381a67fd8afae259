#pragma once

#include <string_view>

/// Which pads the tutorial keeps shut, and why: one rule for what stepping on a pad does and for
/// the padlock drawn over it. A shut pad does nothing; its reason is a key of the language tables.
namespace TutorialHolds {

/// The reason the pad tagged `padTag` is shut at tutorial step `step` (the stored one) while the
/// guiding arrow is `arrowShown`, or null while the pad works.
const char* PadShutBecause(std::string_view padTag, int step, bool arrowShown);

}  // namespace TutorialHolds
