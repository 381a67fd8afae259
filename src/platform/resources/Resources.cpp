#include "platform/resources/Resources.h"

#include "platform/Engine.h"
#include "platform/resources/ResourceStore.h"

std::shared_ptr<const TextAsset> Resources::LoadText(std::string_view path) {
    return Engine::Current().resources().LoadText(path);
}

std::vector<std::shared_ptr<const TextAsset>> Resources::LoadAllText(std::string_view folder) {
    return Engine::Current().resources().LoadAllText(folder);
}

void Resources::UnloadUnusedAssets() { Engine::Current().resources().UnloadUnusedAssets(); }
