/*
 * One process-wide flag, false at first, that SetShown writes and IsShow reads.
 */
#include "platform/sdk/RateManager.h"

namespace {
bool shown = false;
}

bool RateManager::IsShow() { return shown; }

void RateManager::SetShown(bool isShown) { shown = isShown; }
