#pragma once
#include <filesystem>
class ResourceStore {
public:
    explicit ResourceStore(std::filesystem::path root);
};
