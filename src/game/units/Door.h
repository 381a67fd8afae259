#pragma once

#include "platform/core/Behaviour.h"

/// A gate leaf that swings open near the hero. Stand-in: it does nothing yet.
class Door : public Behaviour {};
