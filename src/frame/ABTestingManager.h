#pragma once

#include <string_view>

#include "platform/core/Behaviour.h"

namespace Orvane::Playkit {

/// The A/B test groups. Stand-in: the player is in no sample (the control group).
class ABTestingManager : public Behaviour {
public:
    /// Stand-in: always false.
    bool IsPlayerSample(std::string_view sample) const;
};

}  // namespace Orvane::Playkit
