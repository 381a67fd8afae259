#pragma once

#include <filesystem>

/// The preference store (placeholder contract; completed in its own module).
class PrefStore {
public:
    explicit PrefStore(std::filesystem::path dataDir);
    void Commit();
};
