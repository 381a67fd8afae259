/*
 * Forwards each call to the resource store of the engine that is current at that moment, and keeps
 * no state of its own. A current engine must therefore exist before the first call. Cached texts
 * and added clips belong to that engine's store, not to this class.
 */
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

void Resources::AddClip(std::string path, std::shared_ptr<const AudioClip> clip) {
    Engine::Current().resources().AddClip(std::move(path), std::move(clip));
}

std::shared_ptr<const AudioClip> Resources::LoadClip(std::string_view path) {
    return Engine::Current().resources().LoadClip(path);
}

std::vector<NamedClip> Resources::LoadAllClips(std::string_view folder) {
    return Engine::Current().resources().LoadAllClips(folder);
}
