#include <spdlog/spdlog.h>

#include <string_view>

#include "FuzzTargets.h"
#include "frame/I18nResourcesManager.h"

void FuzzTargets::I18n(const uint8_t* data, size_t size) {
    spdlog::set_level(spdlog::level::off);  // a table left out is logged, once for every input
    Orvane::Playkit::I18nResourcesManager::ParseTable(std::string_view(reinterpret_cast<const char*>(data), size),
                                                      "EN.json");
}
