#include "platform/resources/ResourceStore.h"
ResourceStore::ResourceStore(std::filesystem::path) {}
