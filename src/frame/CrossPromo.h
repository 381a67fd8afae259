#pragma once

#include "platform/core/Behaviour.h"

namespace Orvane::Playkit {

/// The cross-promotion box on the frame root. It shows no house ads yet: it is here so that the
/// managers' shortcut to it is set.
class CrossPromo : public Behaviour {};

}  // namespace Orvane::Playkit
