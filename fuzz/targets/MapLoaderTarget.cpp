/*
 * Parses the bytes as JSON and passes only what parses on to the map loader, discarding its
 * result.
 */
#include <string_view>

#include "FuzzTargets.h"
#include "content/MapLoader.h"
#include "platform/resources/Json.h"

void FuzzTargets::MapLoader(const uint8_t* data, size_t size) {
    const Json::Result parsed = Json::Parse(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz");
    if (parsed) MapLoader::FromJson(parsed.value, "fuzz");
}
