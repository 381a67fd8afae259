/*
 * Parses the bytes as JSON and, if that succeeds, reads them into a throwaway script.
 */
#include <string_view>

#include "FuzzTargets.h"
#include "app/Script.h"
#include "platform/resources/Json.h"

void FuzzTargets::Script(const uint8_t* data, size_t size) {
    const Json::Result parsed = Json::Parse(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz");
    ::Script script;
    if (parsed) ::Script::FromJson(parsed.value, "fuzz", script);
}
