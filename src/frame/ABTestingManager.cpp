#include "frame/ABTestingManager.h"

namespace Orvane::Playkit {

bool ABTestingManager::IsPlayerSample(std::string_view /*sample*/) const { return false; }

}  // namespace Orvane::Playkit
