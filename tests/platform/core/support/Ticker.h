#pragma once

#include <string>

#include "platform/core/support/CallLog.h"
#include "platform/sequence/Sequence.h"

// A sequence that writes `line` into `log` every frame it is resumed, forever.
Sequence Ticker(CallLog* log, std::string line);
