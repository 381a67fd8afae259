/*
 * Hands the raw bytes straight to the settings parser and ignores its result.
 */
#include <string_view>

#include "FuzzTargets.h"
#include "frame/OVConfig.h"

void FuzzTargets::OVConfig(const uint8_t* data, size_t size) {
    Orvane::Playkit::OVConfig::Parse(std::string_view(reinterpret_cast<const char*>(data), size), "OVConfig.json");
}
