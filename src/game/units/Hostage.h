#pragma once

#include "platform/core/Behaviour.h"

/// A hostage waiting to be rescued. Stand-in: no behaviour yet (it only marks the object).
class Hostage : public Behaviour {};
